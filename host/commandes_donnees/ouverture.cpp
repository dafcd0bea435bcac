#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"

namespace natavia::hote {

std::optional<std::string> ouvrirMagasin(Contexte& contexte) {
  std::error_code erreur;
  std::filesystem::create_directories(contexte.dossiers.donnees, erreur);
  if (!erreur) rendrePrive(contexte.dossiers.donnees);
  auto ouvert = magasin::Magasin::ouvrir(contexte.dossiers.donnees);
  if (!ouvert) return "Ouverture du magasin local impossible : " + ouvert.erreur();
  contexte.magasin = std::move(ouvert).valeur();
  return std::nullopt;
}

}  // namespace natavia::hote
