/*
 * Translates JSON arguments into calls to the navigation functions and their results back into
 * JSON. No state is kept here between calls: for a move, the caller sends the current entry, the
 * stack and the modified flag, then receives the new entry and stack, which it must keep and send
 * again next time. Depending on the operation, an omitted argument takes a default or is refused
 * by throwing Echec.
 */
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
using namespace noyau::arguments;

// When courante is null, the entry that EtatNavigation starts with is kept. A pile that is not an
// array gives an empty stack.
EtatNavigation etatNavigation(const json& a) {
  EtatNavigation etat;
  if (!membre(a, "courante").is_null()) etat.courante = entreeDepuisJson(membre(a, "courante"));
  etat.pile = pileDepuisJson(membre(a, "pile"));
  etat.moduleModifie = booleen(a, "moduleModifie");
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

}  // namespace

json opCatalogueNavigation(const json&) {
  // Created as an array because a default json is null, and an empty list would then go out as
  // null instead of [].
  json liste = json::array();
  for (const auto& e : catalogueNavigation()) liste.push_back(entreeCatalogueEnJson(e));
  return liste;
}

// Omitted texts have defaults here: home screen, "bureau" layout, light theme, "liste" view. The
// role is turned into rights before the call, so the context receives the rights and not the role
// name.
json opCadreNavigation(const json& a) {
  ContexteCadre c;
  c.ecran = texte(a, "ecran", kEcranAccueil);
  c.moduleId = texte(a, "moduleId");
  c.disposition = dispositionDepuisNom(texte(a, "disposition", "bureau"));
  c.secondaire = booleen(a, "secondaire");
  c.droits = equipe::droitsDuRole(texte(a, "role"));
  c.theme = texte(a, "theme", kThemeClair);
  c.identifiant = texte(a, "identifiant");
  c.vueModule = texte(a, "vueModule", "liste");
  c.barreLateraleRepliee = booleen(a, "barreLateraleRepliee");
  return cadreNavigation(c);
}

json opOuvrirModule(const json& a) {
  const std::string moduleId = texte(a, "moduleId");
  // Refused before the navigation state is even read, so no move is computed towards a module
  // without a name.
  if (moduleId.empty()) throw Echec{Genre::ArgumentInvalide, "Identifiant de module attendu (moduleId)."};
  return deplacementEnJson(ouvrirModule(etatNavigation(a), moduleId));
}

json opAllerEcran(const json& a) {
  const std::string cible = texte(a, "cible");
  if (cible.empty()) throw Echec{Genre::ArgumentInvalide, "Écran de destination attendu (cible)."};
  // Unlike in opOuvrirModule, an empty moduleId is accepted and handed on as it is; only the
  // destination is required.
  return deplacementEnJson(allerEcran(etatNavigation(a), cible, booleen(a, "reinitialiser"),
                                      equipe::droitsDuRole(texte(a, "role")), booleen(a, "secondaire"),
                                      texte(a, "moduleId")));
}

json opPlanRetour(const json& a) {
  EtatRetour etat;
  etat.messageAffiche = booleen(a, "messageAffiche");
  etat.documentCoquilleOuvert = booleen(a, "documentCoquilleOuvert");
  etat.dialogueModificationsOuvert = booleen(a, "dialogueModificationsOuvert");
  etat.dialogueSauvegardeOuvert = booleen(a, "dialogueSauvegardeOuvert");
  etat.conflitsEnAttente = booleen(a, "conflitsEnAttente");
  etat.tiroirOuvert = booleen(a, "tiroirOuvert");
  // Read through etatNavigation so that the entry and the stack follow the same rules as for the
  // other moves.
  const EtatNavigation navigation = etatNavigation(a);
  etat.courante = navigation.courante;
  etat.pile = navigation.pile;

  const PlanRetour plan = planRetour(etat);
  json etapes = json::array();
  for (const auto& e : plan.etapes) {
    // Each step carries a single key, either action or evenement, and the receiver tells the two
    // kinds apart by the key present.
    etapes.push_back(e.evenement.empty() ? json{{"action", e.action}} : json{{"evenement", e.evenement}});
  }
  json j = {{"etapes", std::move(etapes)}};
  // These three keys exist only when the plan ends by popping. With a stack holding just the home
  // entry and a module on screen, pile is [], entree is the home entry and actualiserCompteurs is
  // true. On the home screen with nothing left to pop, entree is null and actualiserCompteurs is
  // false.
  if (plan.depilement) {
    const auto& entree = plan.depilement->entree;
    j["pile"] = pileEnJson(plan.depilement->pile);
    j["entree"] = entree ? entreeEnJson(*entree) : json(nullptr);
    j["actualiserCompteurs"] = entree && entree->ecran == kEcranAccueil;
  }
  return j;
}

json opDispositionEcran(const json& a) {
  const Disposition d = dispositionDe({nombre(a, "largeur"), nombre(a, "hauteur"), booleen(a, "pointeurGrossier")});
  return {{"disposition", nomDisposition(d)},
          {"telephone", d == Disposition::telephone},
          {"classeTelephone", kClasseTelephone}};
}

json opClavierOuvert(const json& a) {
  const json& focus = membre(a, "focus");
  const ElementFocus element{texte(focus, "balise"), texte(focus, "type")};
  return {{"ouvert", clavierOuvert(nombre(a, "largeur"), nombre(a, "hauteur"), nombre(a, "hauteurVisible"), element)},
          {"classe", kClasseClavierOuvert}};
}

json opReglagesTitre(const json&) {
  json liste = json::array();
  for (const auto& r : reglagesTitre()) liste.push_back({{"taillePx", r.taillePx}, {"espacementEm", r.espacementEm}});
  return liste;
}

json opThemeLu(const json& a) { return themeLu(membre(a, "preferences"), texte(a, "compteId")); }

json opEcrituresTheme(const json& a) {
  const std::string theme = texte(a, "theme");
  // An omitted theme reads as another text and is refused too, whereas opCadreNavigation falls
  // back to the light one.
  if (theme != kThemeClair && theme != kThemeSombre)
    throw Echec{Genre::ArgumentInvalide, "Thème inconnu : « " + theme + " » (clair ou sombre attendu)."};
  return ecrituresTheme(theme, texte(a, "compteId"));
}

json opDensiteFormulaire(const json& a) {
  // The applied values and the writes come from the same call. The writes are only returned: this
  // operation changes no preference itself.
  const DensiteLue lue = densiteFormulaire(membre(a, "preferences"), texte(a, "compteId"), booleen(a, "telephone"));
  return {{"hauteurChampPx", lue.appliquee.hauteurChampPx},
          {"espacementLibellePx", lue.appliquee.espacementLibellePx},
          {"ecritures", lue.ecritures}};
}

}  // namespace natavia::navigation
