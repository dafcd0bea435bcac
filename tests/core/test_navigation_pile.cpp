/*
 * Covers the back stack, the moves that feed it and the plan followed when going back. empiler and
 * depiler work on a Pile passed in and returned; allerEcran and ouvrirModule turn an
 * EtatNavigation into a Deplacement holding the new current entry and stack. The state is carried
 * by the caller, so chained moves must copy courante and pile from one result into the next state.
 * planRetour then ranks what is open and reaches the stack when nothing else takes the step.
 */
#include <gtest/gtest.h>

#include "core/api/appel.h"
#include "core/equipe/roles.h"
#include "core/navigation/deplacements.h"
#include "core/navigation/retour.h"

namespace {

using namespace natavia::navigation;
using natavia::equipe::droitsDuRole;
using nlohmann::json;

// The three fields are the screen, the module identifier and the sub-section, in that order; an
// empty string means "none".
const EntreePile kAccueil{"accueil", "", ""};

EntreePile module(const char* id) { return {"module", id, ""}; }

TEST(PileRetour, EgaliteTientCompteDeLaSousRubrique) {
  // Keys absent from the JSON are read as empty strings, which makes the two entries equal.
  EXPECT_TRUE(memeEntree({"parametres", "", ""}, entreeDepuisJson(json{{"ecran", "parametres"}})));
  EXPECT_FALSE(memeEntree({"parametres", "", "identite"}, {"parametres", "", ""}));
  EXPECT_FALSE(memeEntree(module("module1"), module("module2")));
  // moduleId n'a de sens que pour l'écran module : ignoré ailleurs à la lecture.
  EXPECT_TRUE(memeEntree(kAccueil, entreeDepuisJson(json{{"ecran", "accueil"}, {"moduleId", "module3"}})));
}

TEST(PileRetour, EmpilerLaCibleNeChangeRienEtLaPileGardeQuaranteEntrees) {
  // The second argument is the entry being left, the one that gets pushed; the third is the
  // destination. When they are equal nothing is pushed, so reopening the same place does not cost
  // an extra step back.
  Pile pile = empiler({}, module("module1"), module("module1"));
  EXPECT_TRUE(pile.empty());

  // Pushes sub-sections "0" to "40", that is 41 entries for a limit of 40. The oldest falls off
  // the front, which leaves "1" first and "40" last.
  for (int i = 0; i < 41; ++i) pile = empiler(pile, EntreePile{"aide", "", std::to_string(i)}, kAccueil);
  ASSERT_EQ(pile.size(), kTaillePileMax);
  EXPECT_EQ(pile.front().sousRubrique, "1");
  EXPECT_EQ(pile.back().sousRubrique, "40");
}

TEST(PileRetour, DepilerSelonLaPileEtLEcranCourant) {
  struct Cas {
    const char* nom;
    Pile pile;
    EntreePile courante;
    std::optional<EntreePile> attendue;
    std::size_t resteDansLaPile;
  };
  // The rows follow the order of the decisions: a non-empty stack wins and loses its top entry, a
  // sub-section goes up to its own screen, another screen goes to "accueil", and "accueil" itself
  // gives no entry. In the first row, module2 comes out and one entry remains.
  const Cas cas[] = {
      {"pile non vide", {kAccueil, module("module2")}, {"aide", "", ""}, module("module2"), 1},
      {"sous-rubrique", {}, {"parametres", "", "identite"}, EntreePile{"parametres", "", ""}, 0},
      {"écran secondaire", {}, {"apropos", "", ""}, kAccueil, 0},
      {"module", {}, module("module4"), kAccueil, 0},
      {"accueil", {}, kAccueil, std::nullopt, 0},
  };
  for (const auto& c : cas) {
    const Depilement d = depiler(c.pile, c.courante);
    EXPECT_EQ(d.pile.size(), c.resteDansLaPile) << c.nom;
    // Fatal on purpose: past this point the result can be dereferenced whenever an entry was
    // expected.
    ASSERT_EQ(d.entree.has_value(), c.attendue.has_value()) << c.nom;
    if (c.attendue) {
      EXPECT_TRUE(memeEntree(*d.entree, *c.attendue)) << c.nom;
    }
  }
}

TEST(Deplacements, EcransReservesSelonLeRoleEtLAppareil) {
  struct Cas {
    const char* role;
    bool secondaire;
    bool parametres, equipe, journal;
  };
  const Cas cas[] = {
      {"proprietaire", false, true, true, true},   {"gestionnaire", false, false, false, true},
      {"operateur", false, false, false, false},   {"lecteur", false, false, false, false},
      {"proprietaire", true, false, false, false},
  };
  for (const auto& c : cas) {
    // The last field tells whether the form has unsaved changes; it stays false here so that
    // rights alone decide the outcome.
    const EtatNavigation etat{module("module2"), {kAccueil}, false};
    for (const auto& [ecran, permis] :
         {std::pair{"parametres", c.parametres}, std::pair{"equipe", c.equipe}, std::pair{"journal", c.journal}}) {
      // The third argument asks for a stack reset. It is false here, so the stack size checked
      // below is not altered by a reset.
      const Deplacement d = allerEcran(etat, ecran, false, droitsDuRole(c.role), c.secondaire);
      EXPECT_EQ(!d.ignore, permis) << c.role << (c.secondaire ? " secondaire " : " ") << ecran;
      if (d.ignore) {
        // A refused move still returns a complete state, with the current entry and the stack
        // unchanged, so the caller can apply the result without a special case.
        EXPECT_TRUE(memeEntree(d.courante, etat.courante));
        EXPECT_EQ(d.pile.size(), 1u);
      }
    }
    // "aide" is open to all roles and devices in the table, which proves that a refusal comes from
    // the screen and not from the starting state.
    EXPECT_FALSE(allerEcran(etat, "aide", false, droitsDuRole(c.role), c.secondaire).ignore);
  }
}

TEST(Deplacements, AccueilEtReinitialisationVidentLaPile) {
  const auto proprietaire = droitsDuRole("proprietaire");
  const EtatNavigation etat{{"aide", "", ""}, {kAccueil, module("module1")}, false};
  const Deplacement accueil = allerEcran(etat, "accueil", false, proprietaire, false);
  EXPECT_TRUE(accueil.pile.empty());
  EXPECT_EQ(accueil.rechargement, "compteurs");
  // The target is not "accueil" here: the reset flag alone empties the stack.
  EXPECT_TRUE(allerEcran(etat, "apropos", true, proprietaire, false).pile.empty());
  const Deplacement journal = allerEcran(etat, "journal", false, proprietaire, false);
  // Two entries were already stacked and the "aide" screen being left is added, hence three.
  EXPECT_EQ(journal.pile.size(), 3u);
  EXPECT_EQ(journal.rechargement, "journal");
}

TEST(Deplacements, OuvrirDeuxFoisLeMemeModuleNEmpileRien) {
  EtatNavigation etat;
  Deplacement d = ouvrirModule(etat, "module3");
  // The first opening pushes the entry of the default state, which is being left.
  ASSERT_EQ(d.pile.size(), 1u);
  // The result becomes the new starting state. Without this copy the second call would start again
  // from the default entry and would not exercise the equality rule.
  etat = {d.courante, d.pile, false};
  d = ouvrirModule(etat, "module3");
  EXPECT_EQ(d.pile.size(), 1u);
  // An unknown module is ignored just like a forbidden screen.
  EXPECT_TRUE(ouvrirModule(etat, "module9").ignore);
}

TEST(Deplacements, FormulaireNonEnregistreRetientLaNavigation) {
  const auto proprietaire = droitsDuRole("proprietaire");
  const EtatNavigation modifie{module("module1"), {kAccueil}, true};
  for (const Deplacement& d :
       {allerEcran(modifie, "aide", false, proprietaire, false), ouvrirModule(modifie, "module2")}) {
    // Held is not the same as ignored: garde reports a permitted move that waits because of
    // unsaved changes, and the current entry remains module1 meanwhile.
    EXPECT_TRUE(d.garde);
    EXPECT_FALSE(d.ignore);
    EXPECT_TRUE(memeEntree(d.courante, module("module1")));
  }
  // Un écran interdit reste ignoré avant toute question.
  const Deplacement interdit = allerEcran(modifie, "equipe", false, droitsDuRole("lecteur"), false);
  // Rights are examined before unsaved changes, so nobody is asked to give up a form for a screen
  // they could not open anyway.
  EXPECT_TRUE(interdit.ignore);
  EXPECT_FALSE(interdit.garde);
}

TEST(Retour, LaPremiereEtapeQuiSAppliqueLEmporte) {
  struct Cas {
    const char* nom;
    EtatRetour etat;
    std::vector<std::string> etapes;  // actions, ou événements préfixés de « ! »
  };
  // Several flags are raised together to prove precedence: with a message and a drawer both open,
  // the plan clears the message and leaves the drawer for the next step back.
  EtatRetour message;
  message.messageAffiche = true;
  message.tiroirOuvert = true;
  EtatRetour document;
  document.documentCoquilleOuvert = true;
  EtatRetour dialogue;
  dialogue.dialogueModificationsOuvert = true;
  dialogue.tiroirOuvert = true;
  EtatRetour sauvegarde;
  sauvegarde.dialogueSauvegardeOuvert = true;
  EtatRetour conflits;
  conflits.conflitsEnAttente = true;
  conflits.tiroirOuvert = true;
  EtatRetour tiroir;
  tiroir.tiroirOuvert = true;
  // These two events precede the dialogs, conflicts and drawers, but are absent from the message
  // and document plans, which end before reaching them.
  const std::vector<std::string> avant = {"!orvane-back-viewer", "!orvane-back-cal"};
  // Works on a copy of the common prefix, so the rows do not accumulate the endings of one
  // another.
  const auto puis = [&](std::vector<std::string> fin) {
    std::vector<std::string> v = avant;
    v.insert(v.end(), fin.begin(), fin.end());
    return v;
  };
  const Cas cas[] = {
      {"message", message, {"effacer_message"}},
      {"document", document, {"fermer_document"}},
      {"dialogue", dialogue, puis({"fermer_dialogue_modifications"})},
      {"sauvegarde", sauvegarde, puis({"fermer_dialogue_sauvegarde"})},
      {"conflits", conflits, puis({"abandonner_conflits"})},
      {"tiroir", tiroir, puis({"fermer_tiroirs"})},
      {"rien", EtatRetour{}, puis({"!orvane-back-module", "depiler"})},
  };
  for (const auto& c : cas) {
    std::vector<std::string> obtenues;
    // A step carries either an event or an action; an empty evenement marks an action. The "!"
    // keeps the two kinds apart in the compared list.
    for (const auto& e : planRetour(c.etat).etapes)
      obtenues.push_back(e.evenement.empty() ? e.action : "!" + e.evenement);
    EXPECT_EQ(obtenues, c.etapes) << c.nom;
  }
}

TEST(Retour, DepuisLesParametresOuvertsDepuisUnModuleOnRetrouveLeModule) {
  const auto proprietaire = droitsDuRole("proprietaire");
  Deplacement d = ouvrirModule(EtatNavigation{}, "module2");
  // Leaving module2 for the settings pushes module2 above the starting entry, so it is the first
  // to come back.
  d = allerEcran({d.courante, d.pile, false}, "parametres", false, proprietaire, false);
  EtatRetour etat;
  etat.courante = d.courante;
  etat.pile = d.pile;
  const PlanRetour plan = planRetour(etat);
  // Both levels are optional: a plan may hold no pop at all, and a pop may hold no entry. Each is
  // tested before being dereferenced.
  ASSERT_TRUE(plan.depilement && plan.depilement->entree);
  EXPECT_TRUE(memeEntree(*plan.depilement->entree, module("module2")));

  // Depuis l'accueil, pile vide : l'application reste où elle est.
  const json accueil =
      natavia::noyau::appel("plan_retour", {{"courante", {{"ecran", "accueil"}}}, {"pile", json::array()}});
  // The null entry means there is nowhere to go back to, and no counter refresh is requested
  // either.
  EXPECT_EQ(accueil["resultat"]["entree"], nullptr);
  EXPECT_EQ(accueil["resultat"]["actualiserCompteurs"], false);
}

}  // namespace
