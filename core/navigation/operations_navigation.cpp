#include "core/navigation/operations_navigation.h"

#include "core/api/arguments.h"
#include "core/api/operations.h"
#include "core/navigation/affichage.h"
#include "core/navigation/cadre.h"
#include "core/navigation/catalogue.h"
#include "core/navigation/deplacements.h"
#include "core/navigation/disposition.h"
#include "core/navigation/retour.h"

namespace natavia::navigation {

namespace {

using json = nlohmann::json;
namespace arg = noyau::arguments;

EtatNavigation etatNavigation(const json& a) {
  EtatNavigation etat;
  if (!arg::membre(a, "courante").is_null()) etat.courante = entreeDepuisJson(arg::membre(a, "courante"));
  etat.pile = pileDepuisJson(arg::membre(a, "pile"));
  etat.moduleModifie = arg::booleen(a, "moduleModifie");
  return etat;
}

// An empty rechargement goes out as null, so the receiver has one test for "nothing to reload".
json deplacementEnJson(const Deplacement& d) {
  json j = {{"ignore", d.ignore},
            {"garde", d.garde},
            {"courante", entreeEnJson(d.courante)},
            {"pile", pileEnJson(d.pile)},
            {"rechargement", d.rechargement.empty() ? json(nullptr) : json(d.rechargement)}};
  // The limit travels only with a journal reload; otherwise the key is absent rather than null.
  if (d.rechargement == "journal") j["limiteJournal"] = kEntreesJournalChargees;
  return j;
}

json opCatalogueNavigation(const json&) {
  // Created as an array because a default json is null, and an empty list would then go out as
  // null instead of [].
  json liste = json::array();
  for (const auto& e : catalogueNavigation()) liste.push_back(entreeCatalogueEnJson(e));
  return liste;
}

json opCadreNavigation(const json& a) {
  ContexteCadre c;
  c.ecran = arg::texte(a, "ecran", kEcranAccueil);
  c.moduleId = arg::texte(a, "moduleId");
  c.disposition = dispositionDepuisNom(arg::texte(a, "disposition", "bureau"));
  c.secondaire = arg::booleen(a, "secondaire");
  c.droits = equipe::droitsDuRole(arg::texte(a, "role"));
  c.theme = arg::texte(a, "theme", kThemeClair);
  c.identifiant = arg::texte(a, "identifiant");
  c.vueModule = arg::texte(a, "vueModule", "liste");
  c.barreLateraleRepliee = arg::booleen(a, "barreLateraleRepliee");
  return cadreNavigation(c);
}

json opOuvrirModule(const json& a) {
  const std::string moduleId = arg::texte(a, "moduleId");
  if (moduleId.empty()) throw Echec{Genre::ArgumentInvalide, "Identifiant de module attendu (moduleId)."};
  return deplacementEnJson(ouvrirModule(etatNavigation(a), moduleId));
}

json opAllerEcran(const json& a) {
  const std::string cible = arg::texte(a, "cible");
  if (cible.empty()) throw Echec{Genre::ArgumentInvalide, "Écran de destination attendu (cible)."};
  return deplacementEnJson(allerEcran(etatNavigation(a), cible, arg::booleen(a, "reinitialiser"),
                                      equipe::droitsDuRole(arg::texte(a, "role")), arg::booleen(a, "secondaire"),
                                      arg::texte(a, "moduleId")));
}

json opPlanRetour(const json& a) {
  EtatRetour etat;
  etat.messageAffiche = arg::booleen(a, "messageAffiche");
  etat.documentCoquilleOuvert = arg::booleen(a, "documentCoquilleOuvert");
  etat.dialogueModificationsOuvert = arg::booleen(a, "dialogueModificationsOuvert");
  etat.dialogueSauvegardeOuvert = arg::booleen(a, "dialogueSauvegardeOuvert");
  etat.conflitsEnAttente = arg::booleen(a, "conflitsEnAttente");
  etat.tiroirOuvert = arg::booleen(a, "tiroirOuvert");
  const EtatNavigation navigation = etatNavigation(a);
  etat.courante = navigation.courante;
  etat.pile = navigation.pile;

  const PlanRetour plan = planRetour(etat);
  json etapes = json::array();
  for (const auto& e : plan.etapes) {
    etapes.push_back(e.evenement.empty() ? json{{"action", e.action}} : json{{"evenement", e.evenement}});
  }
  json j = {{"etapes", std::move(etapes)}};
  if (plan.depilement) {
    const auto& entree = plan.depilement->entree;
    j["pile"] = pileEnJson(plan.depilement->pile);
    j["entree"] = entree ? entreeEnJson(*entree) : json(nullptr);
    j["actualiserCompteurs"] = entree && entree->ecran == kEcranAccueil;
  }
  return j;
}

json opDispositionEcran(const json& a) {
  const Disposition d =
      dispositionDe({arg::nombre(a, "largeur"), arg::nombre(a, "hauteur"), arg::booleen(a, "pointeurGrossier")});
  return {{"disposition", nomDisposition(d)},
          {"telephone", d == Disposition::telephone},
          {"classeTelephone", kClasseTelephone}};
}

json opClavierOuvert(const json& a) {
  const json& focus = arg::membre(a, "focus");
  const ElementFocus element{arg::texte(focus, "balise"), arg::texte(focus, "type")};
  return {{"ouvert", clavierOuvert(arg::nombre(a, "largeur"), arg::nombre(a, "hauteur"),
                                   arg::nombre(a, "hauteurVisible"), element)},
          {"classe", kClasseClavierOuvert}};
}

json opReglagesTitre(const json&) {
  json liste = json::array();
  for (const auto& r : reglagesTitre()) liste.push_back({{"taillePx", r.taillePx}, {"espacementEm", r.espacementEm}});
  return liste;
}

json opThemeLu(const json& a) { return themeLu(arg::membre(a, "preferences"), arg::texte(a, "compteId")); }

json opEcrituresTheme(const json& a) {
  const std::string theme = arg::texte(a, "theme");
  if (theme != kThemeClair && theme != kThemeSombre)
    throw Echec{Genre::ArgumentInvalide, "Thème inconnu : « " + theme + " » (clair ou sombre attendu)."};
  return ecrituresTheme(theme, arg::texte(a, "compteId"));
}

json opDensiteFormulaire(const json& a) {
  const DensiteLue lue =
      densiteFormulaire(arg::membre(a, "preferences"), arg::texte(a, "compteId"), arg::booleen(a, "telephone"));
  return {{"hauteurChampPx", lue.appliquee.hauteurChampPx},
          {"espacementLibellePx", lue.appliquee.espacementLibellePx},
          {"ecritures", lue.ecritures}};
}

}  // namespace

// Opérations de la coquille (navigation, disposition, affichage), réunies aux autres par
// core/api/operations.cpp (lecture des arguments et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | catalogue_navigation | —       | les neuf entrées du catalogue des écrans (titreDefaut, barres, bouton Accueil…) |
// | cadre_navigation   | {ecran, moduleId?, disposition, secondaire?, role?, theme?, identifiant?, vueModule?, barreLateraleRepliee?} | {entete:{gauche, droite}, barreLaterale, barreContextuelle, barreInferieure, tiroirModules, tiroirPlus, titreRappelMaj} (boutons filtrés par les droits) |
// | ouvrir_module      | {courante, pile, moduleModifie?, moduleId} | {ignore, garde, courante, pile, rechargement} |
// | aller_ecran        | {courante, pile, moduleModifie?, cible, reinitialiser?, role?, secondaire?, moduleId?} | idem, plus limiteJournal pour "journal" ; un écran interdit au rôle : ignore |
// | plan_retour        | {messageAffiche?, documentCoquilleOuvert?, dialogueModificationsOuvert?, dialogueSauvegardeOuvert?, conflitsEnAttente?, tiroirOuvert?, courante, pile} | {etapes:[{action}|{evenement}], pile?, entree?, actualiserCompteurs?} |
// | disposition_ecran  | {largeur, hauteur, pointeurGrossier} | {disposition: telephone|tablette|bureau, telephone, classeTelephone} |
// | clavier_ouvert     | {largeur, hauteur, hauteurVisible, focus:{balise, type}} | {ouvert, classe} |
// | reglages_titre     | —         | [{taillePx, espacementEm}] à essayer tant que le titre déborde |
// | theme_lu           | {preferences, compteId?} | "clair" ou "sombre" |
// | ecritures_theme    | {theme, compteId?} | clé → valeur à écrire dans les préférences |
// | densite_formulaire | {preferences, compteId?, telephone} | {hauteurChampPx, espacementLibellePx, ecritures} |
const noyau::TableOperations& operationsNavigation() {
  static const noyau::TableOperations table = {
      {"catalogue_navigation", opCatalogueNavigation},
      {"cadre_navigation", opCadreNavigation},
      {"ouvrir_module", opOuvrirModule},
      {"aller_ecran", opAllerEcran},
      {"plan_retour", opPlanRetour},
      {"disposition_ecran", opDispositionEcran},
      {"clavier_ouvert", opClavierOuvert},
      {"reglages_titre", opReglagesTitre},
      {"theme_lu", opThemeLu},
      {"ecritures_theme", opEcrituresTheme},
      {"densite_formulaire", opDensiteFormulaire},
  };
  return table;
}

}  // namespace natavia::navigation
