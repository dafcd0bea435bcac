#include <gtest/gtest.h>

#include "core/equipe/roles.h"

namespace {

using natavia::equipe::Droits;
using natavia::equipe::droitsDuRole;
using natavia::equipe::libelleRole;

struct CasRole {
  const char* role;
  const char* libelle;
  bool ecrire, supprimer, equipe, parametres, audit;
};

TEST(Roles, DroitsEtLibelles) {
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
  EXPECT_EQ(natavia::equipe::droitsEnJson(droitsDuRole("gestionnaire")), (nlohmann::json{{"peutEcrire", true},
                                                                                         {"peutSupprimer", true},
                                                                                         {"peutGererEquipe", false},
                                                                                         {"peutGererParametres", false},
                                                                                         {"peutVoirAudit", true}}));
}

}  // namespace
