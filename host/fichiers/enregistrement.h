// Enregistrement d'un fichier produit par l'interface dans les documents de l'utilisateur.
#pragma once

#include <filesystem>
#include <string>

namespace natavia::hote {

struct FichierEnregistre {
  std::filesystem::path chemin;
  std::string erreur;  // vide en cas de succès
};

// Écrit <documents>/<dossierApp nettoyé>/<nomFichier nettoyé>, en remplaçant un
// fichier existant. Rien n'est créé si le Base64 est invalide.
FichierEnregistre enregistrerFichier(const std::filesystem::path& documents, const std::string& dossierApp,
                                     const std::string& nomFichier, const std::string& contenuBase64, bool ouvrirApres);

}  // namespace natavia::hote
