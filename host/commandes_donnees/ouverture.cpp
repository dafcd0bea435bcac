#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"

namespace natavia::hote {

Statut ouvrirMagasin(Contexte& contexte) {
  std::error_code erreur;
  std::filesystem::create_directories(contexte.dossiers.donnees, erreur);
  if (!erreur) rendrePrive(contexte.dossiers.donnees);
  auto ouvert = magasin::Magasin::ouvrir(contexte.dossiers.donnees);
  if (!ouvert) {
    Echec echec = ouvert.echec();
    echec.message = "Ouverture du magasin local impossible : " + echec.message;
    return echec;
  }
  contexte.magasin = std::move(ouvert).valeur();
  // Rien de ce qui était tenu d'un autre magasin ne vaut pour celui-ci.
  contexte.registres = RegistresTenus{};
  return {};
}

}  // namespace natavia::hote
