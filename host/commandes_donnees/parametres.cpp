// Commandes de l'identité de l'organisation : lecture sans session (en-tête des écrans
// avant connexion), écriture réservée par le pont aux rôles qui gèrent les paramètres.
#include "core/structure/structure.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"

namespace natavia::hote {

Reponse lireStructure(Contexte& contexte, const json&, const Utilisateur&) {
  auto stockee = contexte.magasin->lireParametre("structure");
  if (!stockee) return stockee.echec();
  return json(structure::fusionnerStructure(stockee->value_or(json())));
}

Reponse enregistrerStructure(Contexte& contexte, const json& a, const Utilisateur& u) {
  auto enregistree = contexte.magasin->enregistrerStructure(a.at("structure"), u.identifiant);
  if (!enregistree) return enregistree.echec();
  return std::move(enregistree).valeur();
}

}  // namespace natavia::hote
