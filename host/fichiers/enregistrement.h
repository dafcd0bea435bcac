// Enregistrement d'un fichier produit par l'interface dans les documents de l'utilisateur.
#pragma once

#include <filesystem>
#include <string>

#include "core/echec/resultat.h"

namespace natavia::hote {

// Écrit <documents>/<dossierApp nettoyé>/<nomFichier nettoyé>, en remplaçant un
// fichier existant ; rend son chemin complet. Le contenu passe par un fichier temporaire
// mis sur le disque puis renommé, renommage inscrit à son tour : un échec (disque plein,
// droits) ou une coupure de courant ne laisse ni fichier à moitié écrit ni ancien fichier abîmé.
Resultat<std::filesystem::path> enregistrerOctets(const std::filesystem::path& documents, const std::string& dossierApp,
                                                  const std::string& nomFichier, const std::string& octets,
                                                  bool ouvrirApres);

// Même chose depuis le Base64 de l'interface ; rien n'est créé s'il est invalide.
Resultat<std::filesystem::path> enregistrerFichier(const std::filesystem::path& documents,
                                                   const std::string& dossierApp, const std::string& nomFichier,
                                                   const std::string& contenuBase64, bool ouvrirApres);

}  // namespace natavia::hote
