#include "host/fichiers/enregistrement.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/csv/base64.h"
#include "host/fichiers/nom_fichier.h"
#include "host/plateforme.h"
#include "lan/wifi/ecriture_disque.h"

namespace natavia::hote {

Resultat<std::filesystem::path> enregistrerOctets(const std::filesystem::path& documents, const std::string& dossierApp,
                                                  const std::string& nomFichier, const std::string& octets,
                                                  bool ouvrirApres) {
  const auto dossier = documents / nettoyerNom(dossierApp, "ORVANE");
  std::error_code erreur;
  std::filesystem::create_directories(dossier, erreur);
  if (erreur) return Echec{Genre::Disque, "Création dossier impossible : " + texteUtf8(dossier), erreur.message()};

  const auto chemin = dossier / nettoyerNom(nomFichier, "document-orvane.pdf");
  auto temporaire = chemin;
  temporaire += ".partiel";
  // Sur le disque avant d'être annoncé : une coupure de courant juste après « enregistré »
  // ne laisse ni fichier vide ni renommage défait (même écriture que le fichier d'état Wi-Fi).
  errno = 0;
  if (!lan::ecrireSurDisque(temporaire, octets) || !lan::remplacerSurDisque(temporaire, chemin)) {
    const std::string cause = std::strerror(errno ? errno : EIO);
    std::filesystem::remove(temporaire, erreur);
    return Echec{Genre::Disque, "Écriture fichier impossible : " + texteUtf8(chemin), cause};
  }
  // Ouverture au mieux : un fichier écrit reste enregistré même si elle échoue.
  if (ouvrirApres) (void)ouvrirAvecLeSysteme(texteUtf8(chemin));
  return chemin;
}

Resultat<std::filesystem::path> enregistrerFichier(const std::filesystem::path& documents,
                                                   const std::string& dossierApp, const std::string& nomFichier,
                                                   const std::string& contenuBase64, bool ouvrirApres) {
  const auto octets = csv::decoderBase64(contenuBase64);
  if (!octets) return Echec{Genre::ArgumentInvalide, "Caractère base64 invalide"};
  return enregistrerOctets(documents, dossierApp, nomFichier, *octets, ouvrirApres);
}

}  // namespace natavia::hote
