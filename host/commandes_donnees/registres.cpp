// Registres des modules vus par fenêtre : la page demande la vue d'une recherche, d'un
// filtre, d'un tri et d'une fenêtre de lignes ; l'utilisateur vient de la session, le
// droit d'écrire de son rôle.
#include "core/liste/operations_liste.h"
#include "host/commandes_donnees/acces.h"
#include "host/commandes_donnees/commandes_donnees.h"

namespace natavia::hote {

namespace {

struct Acces {
  magasin::Magasin* magasin;
  const modules::DefinitionModule* module;
  Utilisateur utilisateur;
};

Resultat<Acces> accesAuRegistre(Contexte& contexte, const json& a) {
  const std::string id = a.at("moduleId").get<std::string>();
  const auto* module = modules::trouverModuleParId(id);
  if (!module) return Echec{Genre::Introuvable, "Module inconnu : « " + id + " »."};
  auto u = utilisateurConnecte(contexte);
  if (!u) return u.echec();
  return Acces{contexte.magasin.get(), module, std::move(*u)};
}

}  // namespace

Reponse vueRegistre(Contexte& contexte, const json& a) {
  auto acces = accesAuRegistre(contexte, a);
  if (!acces) return acces.echec();
  // Les lecteurs du noyau refusent une demande mal formée en levant l'échec que rend la commande.
  liste::DemandeVue demande = liste::demandeVue(a.at("demande"));
  demande.peutEcrire = acces->utilisateur.droits.peutEcrire;
  auto registre = contexte.registres.registre(*acces->magasin, *acces->module, a.at("formation").get<bool>());
  if (!registre) return registre.echec();
  json vue = liste::composerVue(**registre, (*registre)->fichesMontrees(demande.etat), demande);
  // Chaque ligne de la fenêtre porte sa fiche : la page l'ouvre ou la modifie sans autre demande.
  for (auto& ligne : vue["lignes"]) {
    auto fiche = acces->magasin->lireDocument(acces->module->table, ligne["id"].get<std::string>());
    if (!fiche) return fiche.echec();
    ligne["fiche"] = *fiche ? std::move(**fiche) : json(nullptr);
  }
  return vue;
}

Reponse idsRegistre(Contexte& contexte, const json& a) {
  auto acces = accesAuRegistre(contexte, a);
  if (!acces) return acces.echec();
  const liste::EtatVue etat = liste::etatDemande(a.at("demande"));
  auto registre = contexte.registres.registre(*acces->magasin, *acces->module, a.at("formation").get<bool>());
  if (!registre) return registre.echec();
  return json((*registre)->idsMontres(etat));
}

Reponse fichesRegistre(Contexte& contexte, const json& a) {
  auto acces = accesAuRegistre(contexte, a);
  if (!acces) return acces.echec();
  json fiches = json::array();
  for (const auto& id : a.at("ids")) {
    if (!id.is_string()) {
      return Echec{Genre::ArgumentInvalide,
                   "Argument « ids » de la commande « fiches_registre » : liste de textes attendue."};
    }
    auto fiche = acces->magasin->lireDocument(acces->module->table, id.get<std::string>());
    if (!fiche) return fiche.echec();
    if (*fiche) fiches.push_back(std::move(**fiche));
  }
  return fiches;
}

}  // namespace natavia::hote
