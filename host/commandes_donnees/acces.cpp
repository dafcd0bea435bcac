/*
 * Turns the shared context into an open store or a connected user, or into the failure a command
 * returns as is. The user is read again from the store on each call.
 */
#include "host/commandes_donnees/acces.h"

#include "core/lecture/membres.h"
#include "store/comptes/comptes.h"

namespace natavia::hote {

Resultat<magasin::Magasin*> magasinOuvert(Contexte& contexte) {
  if (!contexte.magasin) return Echec{Genre::Magasin, "Magasin local indisponible : base de données non ouverte."};
  return contexte.magasin.get();
}

Resultat<Utilisateur> utilisateurConnecte(Contexte& contexte) {
  auto m = magasinOuvert(contexte);
  if (!m) return m.echec();
  auto compte = comptes::compteConnecte(**m, contexte.session);
  if (!compte) return compte.echec();
  // The read succeeded but found no connected account, which differs from the store failure above.
  if (!*compte) return Echec{Genre::Verrouille, comptes::kMessageSessionVerrouillee};
  const auto& c = **compte;
  return Utilisateur{lecture::texteDe(c, "identifiant"), lecture::texteDe(c, "nom_complet"),
                     lecture::texteDe(c, "role"), equipe::droitsDuRole(lecture::texteDe(c, "role"))};
}

}  // namespace natavia::hote
