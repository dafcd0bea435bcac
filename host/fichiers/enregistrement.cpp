#include "host/fichiers/enregistrement.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "host/fichiers/base64.h"
#include "host/fichiers/nom_fichier.h"
#include "host/plateforme.h"

namespace natavia::hote {

FichierEnregistre enregistrerFichier(const std::filesystem::path& documents, const std::string& dossierApp,
                                     const std::string& nomFichier, const std::string& contenuBase64,
                                     bool ouvrirApres) {
  const auto octets = decoderBase64(contenuBase64);
  if (!octets) return {{}, "Caractère base64 invalide"};

  const auto dossier = documents / nettoyerNom(dossierApp, "ORVANE");
  std::error_code erreur;
  std::filesystem::create_directories(dossier, erreur);
  if (erreur) return {{}, "Création dossier impossible : " + erreur.message()};

  const auto chemin = dossier / nettoyerNom(nomFichier, "document-orvane.pdf");
  {
    std::ofstream sortie(chemin, std::ios::binary | std::ios::trunc);
    if (sortie) sortie.write(octets->data(), static_cast<std::streamsize>(octets->size()));
    if (sortie) sortie.flush();
    if (!sortie) return {{}, std::string("Écriture fichier impossible : ") + std::strerror(errno ? errno : EIO)};
  }
  // Ouverture au mieux : un fichier écrit reste enregistré même si elle échoue.
  if (ouvrirApres) (void)ouvrirAvecLeSysteme(texteUtf8(chemin));
  return {chemin, {}};
}

}  // namespace natavia::hote
