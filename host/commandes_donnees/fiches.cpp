// Commandes des fiches : l'utilisateur vient de la session, son droit est vérifié par le pont.
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"

#include "store/schema.h"

namespace natavia::hote {

namespace {

template <class T>
Reponse enReponse(const Resultat<T>& r) {
  if (!r) return r.echec();
  return json(*r);
}

}  // namespace

Reponse enregistrerFiche(Contexte& contexte, const json& a, const Utilisateur& u) {
  // Un enregistrement sur l'appareil principal est toujours une opération neuve : une fiche
  // relue garde l'op_uuid de sa dernière écriture, que le magasin prendrait pour un rejeu et
  // ignorerait en répondant comme si elle était enregistrée.
  json fiche = a.at("fiche");
  fiche.erase("op_uuid");
  return enReponse(contexte.magasin->enregistrerFiche(a.at("table").get<std::string>(), fiche, u.identifiant,
                                                      a.at("formation").get<bool>()));
}

Reponse supprimerFiches(Contexte& contexte, const json& a, const Utilisateur& u) {
  std::vector<std::string> ids;
  for (const auto& id : a.at("ids")) {
    if (!id.is_string()) {
      return Echec{Genre::ArgumentInvalide,
                   "Argument « ids » de la commande « supprimer_fiches » : liste de textes attendue."};
    }
    ids.push_back(id.get<std::string>());
  }
  return enReponse(contexte.magasin->supprimerFiches(a.at("table").get<std::string>(), ids, u.identifiant));
}

Reponse genererExemples(Contexte& contexte, const json&, const Utilisateur& u) {
  return enReponse(contexte.magasin->genererExemples(u.identifiant));
}

Reponse effacerExemples(Contexte& contexte, const json&, const Utilisateur& u) {
  return enReponse(contexte.magasin->effacerExemples(u.identifiant));
}

Reponse lireTable(Contexte& contexte, const json& a, const Utilisateur&) {
  const std::string table = a.at("table").get<std::string>();
  // Les comptes (sels, empreintes) ne sortent jamais par ce chemin.
  if (!magasin::estTableModule(table) && table != "formation") {
    return Echec{Genre::Introuvable, "Table inconnue : « " + table + " »."};
  }
  return enReponse(contexte.magasin->lireTable(table));
}

Reponse compterFiches(Contexte& contexte, const json&, const Utilisateur&) {
  return enReponse(contexte.magasin->compterFiches());
}

Reponse lireTombstones(Contexte& contexte, const json&, const Utilisateur&) {
  return enReponse(contexte.magasin->lireTombstones());
}

}  // namespace natavia::hote
