// Commandes de l'identité de l'organisation : lecture libre (en-tête des écrans
// avant connexion), écriture réservée aux rôles qui gèrent les paramètres.
#include "core/structure/structure.h"
#include "host/commandes_donnees/acces.h"
#include "host/commandes_donnees/commandes_donnees.h"

namespace natavia::hote {

Reponse lireStructure(Contexte& contexte, const json&) {
  auto m = magasinOuvert(contexte);
  if (!m) return m.echec();
  auto stockee = (*m)->lireParametre("structure");
  if (!stockee) return stockee.echec();
  return json(structure::fusionnerStructure(stockee->value_or(json())));
}

Reponse enregistrerStructure(Contexte& contexte, const json& a) {
  auto u = utilisateurConnecte(contexte);
  if (!u) return u.echec();
  if (auto refus = equipe::refusDuRole(u->droits, equipe::Action::modifierParametres)) return *refus;
  auto enregistree = contexte.magasin->enregistrerStructure(a.at("structure"), u->identifiant);
  if (!enregistree) return enregistree.echec();
  return std::move(enregistree).valeur();
}

}  // namespace natavia::hote
