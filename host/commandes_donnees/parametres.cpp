// Commandes de l'identité de l'organisation : lecture libre (en-tête des écrans
// avant connexion), écriture réservée aux rôles qui gèrent les paramètres.
#include "core/structure/structure.h"
#include "host/commandes_donnees/acces.h"
#include "host/commandes_donnees/commandes_donnees.h"

namespace natavia::hote {

Reponse lireStructure(Contexte& contexte, const json&) {
  auto m = magasinOuvert(contexte);
  if (!m) return Reponse::echec(m.erreur());
  auto stockee = (*m)->lireParametre("structure");
  if (!stockee) return Reponse::echec(stockee.erreur());
  return Reponse::succes(structure::fusionnerStructure(stockee->value_or(json())));
}

Reponse enregistrerStructure(Contexte& contexte, const json& a) {
  auto u = utilisateurConnecte(contexte);
  if (!u) return Reponse::echec(u.erreur());
  if (!u->droits.peutGererParametres) return Reponse::echec(kRefusParametres);
  auto enregistree = contexte.magasin->enregistrerStructure(a.at("structure"), u->identifiant);
  if (!enregistree) return Reponse::echec(enregistree.erreur());
  return Reponse::succes(std::move(enregistree).valeur());
}

}  // namespace natavia::hote
