// Identité de l'organisation : écrite avec son entrée MAJ_PARAMETRES, ou pas du tout.
#include "outils.h"

namespace natavia::tests {
namespace {

using json = nlohmann::json;

class Parametres : public MagasinDeTest {};

TEST_F(Parametres, IdentiteStockeeTelleQuelleEtJournaliseeAvecLeNomDeLOrganisme) {
  const json identite = {
      {"nomOrganisme", "Maternité « Espoir » & fils"}, {"paysCode", "CD"}, {"logoDataUrl", "data:x"}};
  auto r = m().enregistrerStructure(identite, "admin");
  ASSERT_TRUE(r) << r.erreur();
  EXPECT_EQ((*r)["villeSignature"], "Brazzaville");  // rendue fusionnée sur les défauts
  EXPECT_EQ(**m().lireParametre("structure"), identite);
  const auto entrees = journal();
  ASSERT_EQ(entrees.size(), 1u);
  EXPECT_EQ(entrees[0].utilisateur, "admin");
  EXPECT_EQ(entrees[0].action, "MAJ_PARAMETRES");
  EXPECT_EQ(entrees[0].cible, "structure");
  EXPECT_EQ(entrees[0].details, "Maternité « Espoir » & fils");

  // Un nom vide est accepté ; un nom qui n'est pas un texte est journalisé vide.
  ASSERT_TRUE(m().enregistrerStructure({{"nomOrganisme", ""}}, "admin"));
  ASSERT_TRUE(m().enregistrerStructure({{"nomOrganisme", 42}}, "admin"));
  EXPECT_EQ(journal()[1].details, "");
  EXPECT_EQ(journal()[2].details, "");
  EXPECT_TRUE(m().verifierChaineJournal()->intact);
}

// Une écriture refusée (disque plein, base abîmée) laisse identité et journal intacts.
TEST_F(Parametres, EchecDUneDesDeuxEcrituresAnnuleLesDeux) {
  ASSERT_TRUE(m().enregistrerStructure({{"nomOrganisme", "Avant"}}, "admin"));
  for (const char* table : {"journal", "parametres"}) {
    SCOPED_TRACE(table);
    ASSERT_TRUE(executerSqlBrut(dossier_.chemin(), std::string("DROP TRIGGER IF EXISTS refus; CREATE TRIGGER refus "
                                                               "BEFORE INSERT ON ") +
                                                       table + " BEGIN SELECT RAISE(ABORT, 'disque plein'); END;"));
    rouvrir();
    auto r = m().enregistrerStructure({{"nomOrganisme", "Après"}}, "admin");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.echec().genre, Genre::Magasin) << r.erreur();
    EXPECT_NE(r.echec().cause.find("disque plein"), std::string::npos) << r.echec().cause;
    EXPECT_EQ((**m().lireParametre("structure"))["nomOrganisme"], "Avant");
    EXPECT_EQ(journal().size(), 1u);
  }
  EXPECT_EQ(m().enregistrerStructure(json::array(), "admin").echec().genre, Genre::ArgumentInvalide);
}

}  // namespace
}  // namespace natavia::tests
