/*
 * Prepares the private data folder, opens the local store in it and hands its ownership to the
 * context; the result is nullopt on success, or a message to display, in which case
 * contexte.magasin is left untouched.
 */
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"

namespace natavia::hote {

std::optional<std::string> ouvrirMagasin(Contexte& contexte) {
  std::error_code erreur;
  std::filesystem::create_directories(contexte.dossiers.donnees, erreur);
  if (!erreur) rendrePrive(contexte.dossiers.donnees);
  auto ouvert = magasin::Magasin::ouvrir(contexte.dossiers.donnees);
  if (!ouvert) {
    const auto& echec = ouvert.echec();
    return "Ouverture du magasin local impossible : " + echec.message +
           (echec.cause.empty() ? "" : " (" + echec.cause + ")");
  }
  contexte.magasin = std::move(ouvert).valeur();
  return std::nullopt;
}

}  // namespace natavia::hote
