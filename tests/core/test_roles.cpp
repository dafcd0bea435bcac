/*
 * Fixes what each team role may do and the words used to refuse it. A role name becomes a set of
 * rights through droitsDuRole, and refusDuRole then checks an action against those rights. The
 * JSON call droit_action must end in the same decision and message as the direct route.
 */
#include <gtest/gtest.h>

#include "core/api/appel.h"
#include "core/equipe/roles.h"

namespace {

using natavia::equipe::Droits;
using natavia::equipe::droitsDuRole;
using natavia::equipe::libelleRole;

// One expected row per role name. The rows below are filled by position, so reordering these
// booleans would silently change their meaning.
struct CasRole {
  const char* role;
  const char* libelle;
  bool ecrire, supprimer, equipe, parametres, audit;
};

TEST(Roles, DroitsEtLibelles) {
  // Names outside the four known roles get the Lecteur label and no rights at all. This covers the
  // empty name, an unknown one, and "Proprietaire" with a capital, since matching is
  // case-sensitive.
  const CasRole cas[] = {
      {"proprietaire", "Propriétaire", true, true, true, true, true},
      {"gestionnaire", "Gestionnaire", true, true, false, false, true},
      {"operateur", "Opérateur", true, false, false, false, false},
      {"lecteur", "Lecteur", false, false, false, false, false},
      {"", "Lecteur", false, false, false, false, false},
      {"administrateur", "Lecteur", false, false, false, false, false},
      {"Proprietaire", "Lecteur", false, false, false, false, false},
  };
  for (const auto& c : cas) {
    const Droits d = droitsDuRole(c.role);
    EXPECT_EQ(libelleRole(c.role), c.libelle) << c.role;
    EXPECT_EQ(d.peutEcrire, c.ecrire) << c.role;
    EXPECT_EQ(d.peutSupprimer, c.supprimer) << c.role;
    EXPECT_EQ(d.peutGererEquipe, c.equipe) << c.role;
    EXPECT_EQ(d.peutGererParametres, c.parametres) << c.role;
    EXPECT_EQ(d.peutVoirAudit, c.audit) << c.role;
  }
}

TEST(Roles, DroitsEnJsonPortentLesCinqCles) {
  // The whole object is compared, so an added, renamed or missing key fails as surely as a wrong
  // value.
  EXPECT_EQ(natavia::equipe::droitsEnJson(droitsDuRole("gestionnaire")), (nlohmann::json{{"peutEcrire", true},
                                                                                         {"peutSupprimer", true},
                                                                                         {"peutGererEquipe", false},
                                                                                         {"peutGererParametres", false},
                                                                                         {"peutVoirAudit", true}}));
}

// Un refus par action, lu à l'identique par la page (droit_action) et par l'hôte.
TEST(Roles, ChaqueActionASonRefusUnique) {
  using natavia::equipe::Action;
  // Each action is tried with one role that must be refused and one that must be allowed, so a
  // rule that is too strict fails as well as one that is too loose.
  struct Cas {
    const char* nom;
    Action action;
    const char* roleRefuse;
    const char* roleAutorise;
    const char* refus;
  };
  // Writing actions are refused to lecteur and open to operateur; deletion and the audit log start
  // at gestionnaire; team management needs proprietaire.
  const Cas cas[] = {
      {"creer", Action::creer, "lecteur", "operateur",
       "Rôle Lecteur : la création d'enregistrements n'est pas autorisée."},
      {"modifier", Action::modifier, "lecteur", "operateur", "Rôle Lecteur : la modification n'est pas autorisée."},
      {"enregistrer", Action::enregistrer, "lecteur", "operateur",
       "Rôle Lecteur : enregistrement refusé (lecture seule)."},
      {"supprimer", Action::supprimer, "operateur", "gestionnaire",
       "Votre rôle ne permet pas la suppression d'enregistrements."},
      {"importer_csv", Action::importerCsv, "lecteur", "operateur", "Rôle Lecteur : import CSV refusé."},
      {"consulter_journal", Action::consulterJournal, "operateur", "gestionnaire",
       "Votre rôle ne permet pas de consulter le journal d'audit."},
      {"gerer_equipe", Action::gererEquipe, "gestionnaire", "proprietaire",
       "Votre rôle ne permet pas de gérer l'équipe."},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(natavia::equipe::actionDepuisNom(c.nom), c.action) << c.nom;
    // An empty result means the action is allowed; otherwise it carries the error to show.
    const auto refus = natavia::equipe::refusDuRole(droitsDuRole(c.roleRefuse), c.action);
    // Must stop the test here, because the next lines dereference the refusal.
    ASSERT_TRUE(refus) << c.nom;
    EXPECT_EQ(refus->genre, natavia::Genre::RefusRole);
    EXPECT_EQ(refus->message, c.refus);
    EXPECT_FALSE(natavia::equipe::refusDuRole(droitsDuRole(c.roleAutorise), c.action)) << c.nom;
    EXPECT_EQ(natavia::noyau::appel("droit_action", {{"action", c.nom}, {"role", c.roleRefuse}})["resultat"],
              (nlohmann::json{{"autorise", false}, {"message", c.refus}}));
  }
  // An unknown action name gives an empty optional, not some default action.
  EXPECT_FALSE(natavia::equipe::actionDepuisNom("voler"));
}

}  // namespace
