// Registres des modules vus par fenêtre : la page demande la vue d'une recherche, d'un
// filtre, d'un tri et d'une fenêtre de lignes ; l'utilisateur vient de la session (le pont
// demande un compte connecté), le droit d'écrire de son rôle.
#include "core/liste/operations_liste.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"

namespace natavia::hote {

namespace {

const modules::DefinitionModule& moduleDemande(const json& a) {
  const std::string id = a.at("moduleId").get<std::string>();
  const auto* module = modules::trouverModuleParId(id);
  if (!module) throw Echec{Genre::Introuvable, "Module inconnu : « " + id + " »."};
  return *module;
}

}  // namespace

Reponse vueRegistre(Contexte& contexte, const json& a, const Utilisateur& u) {
  const auto& module = moduleDemande(a);
  auto& magasin = *contexte.magasin;
  // Les lecteurs du noyau refusent une demande mal formée en levant l'échec que rend la commande.
  liste::DemandeVue demande = liste::demandeVue(a.at("demande"));
  demande.peutEcrire = u.droits.peutEcrire;
  auto registre = contexte.registres.registre(magasin, module, a.at("formation").get<bool>());
  if (!registre) return registre.echec();
  json vue = liste::composerVue(**registre, (*registre)->fichesMontrees(demande.etat), demande);
  // Chaque ligne de la fenêtre porte sa fiche : la page l'ouvre ou la modifie sans autre demande.
  for (auto& ligne : vue["lignes"]) {
    auto fiche = magasin.lireDocument(module.table, ligne["id"].get<std::string>());
    if (!fiche) return fiche.echec();
    ligne["fiche"] = *fiche ? std::move(**fiche) : json(nullptr);
  }
  return vue;
}

Reponse idsRegistre(Contexte& contexte, const json& a, const Utilisateur&) {
  const auto& module = moduleDemande(a);
  const liste::EtatVue etat = liste::etatDemande(a.at("demande"));
  auto registre = contexte.registres.registre(*contexte.magasin, module, a.at("formation").get<bool>());
  if (!registre) return registre.echec();
  return json((*registre)->idsMontres(etat));
}

Reponse fichesRegistre(Contexte& contexte, const json& a, const Utilisateur&) {
  const auto& module = moduleDemande(a);
  json fiches = json::array();
  for (const auto& id : a.at("ids")) {
    if (!id.is_string()) {
      return Echec{Genre::ArgumentInvalide,
                   "Argument « ids » de la commande « fiches_registre » : liste de textes attendue."};
    }
    auto fiche = contexte.magasin->lireDocument(module.table, id.get<std::string>());
    if (!fiche) return fiche.echec();
    if (*fiche) fiches.push_back(std::move(**fiche));
  }
  return fiches;
}

}  // namespace natavia::hote
