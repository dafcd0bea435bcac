// Commandes des comptes et de la session : démarrage, Propriétaire, PIN, verrou.
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"

#include "core/structure/structure.h"
#include "store/comptes/comptes.h"

namespace natavia::hote {

namespace {

// A failed read, an absent key and a value that is not an array all give [], so a bad list does
// not make the startup reply fail; the tests keep this order because each dereference relies on
// the one before.
json lireListeMeta(magasin::Magasin& m, const char* cle) {
  auto valeur = m.lireMeta(cle);
  return (valeur && *valeur && (*valeur)->is_array()) ? **valeur : json::array();
}

}  // namespace

Reponse etatDemarrage(Contexte& contexte, const json&, const Utilisateur&) {
  magasin::Magasin& m = *contexte.magasin;
  auto etat = comptes::etatSession(m, contexte.session);
  if (!etat) return etat.echec();
  auto structure = m.lireParametre("structure");
  // Absence has two levels here: a failed read ends the command, while a parameter with no stored
  // value goes on and reaches fusionnerStructure as JSON null.
  if (!structure) return structure.echec();
  auto compteurs = m.compterFiches();
  if (!compteurs) return compteurs.echec();
  return json{{"comptes", comptes::vuesPubliques(etat->comptes)},
              {"compteCourant", etat->compteCourant ? comptes::vuePublique(*etat->compteCourant) : json()},
              {"verrouille", etat->verrouille},
              {"raison", etat->raison},
              {"structure", structure::fusionnerStructure(structure->value_or(json()))},
              {"invitations", lireListeMeta(m, "invitations_equipe")},
              {"compteurs", *compteurs}};
}

Reponse creerProprietaire(Contexte& contexte, const json& a, const Utilisateur&) {
  // at and get throw on a missing key or a non-text value and nothing here catches it, so
  // arguments must be checked before the call.
  auto vue = comptes::creerProprietaire(*contexte.magasin, contexte.session, a.at("identifiant").get<std::string>(),
                                        a.at("pin").get<std::string>(), a.at("structure"));
  if (!vue) return vue.echec();
  return json(*vue);
}

Reponse deverrouiller(Contexte& contexte, const json& a, const Utilisateur&) {
  auto vue = comptes::deverrouiller(*contexte.magasin, contexte.session, a.at("identifiant").get<std::string>(),
                                    a.at("pin").get<std::string>());
  if (!vue) return vue.echec();
  return json(*vue);
}

Reponse verrouiller(Contexte& contexte, const json&, const Utilisateur&) {
  // Unlike the other commands here, this one does not dereference contexte.magasin; JSON null is
  // its success reply.
  contexte.session.fermer();
  return json(nullptr);
}

}  // namespace natavia::hote
