/*
 * Writes four rows to a table, one of them a JSON string rather than an object, and checks what
 * lireColonnes gives back: the requested keys under "cles" and one array per usable row under
 * "lignes". Values keep their JSON type, and a table or key name containing SQL makes the call
 * fail.
 */
#include "outils.h"
#include "outils/essais.h"

namespace natavia::tests {
namespace {

using json = nlohmann::json;
using natavia::essais::kTableNaissances;

class Colonnes : public MagasinDeTest {};

TEST_F(Colonnes, ClesDemandeesSeulementTypesGardesLignesAbimeesIgnorees) {
  ASSERT_TRUE(m().ecrireDocument(kTableNaissances, {{"id", "a"},
                                                    {"date_accouchement", "01/02/2028"},
                                                    {"poids_bebe_g", 2499},
                                                    {"est_exemple", true},
                                                    {"observations", "long texte"}}));
  ASSERT_TRUE(m().ecrireDocument(kTableNaissances,
                                 {{"id", "b"}, {"date_accouchement", "29/02/2028"}, {"est_formation", false}}));
  // Une ligne abîmée par un tiers ne fait pas échouer la lecture des autres. Les index sur
  // json_extract refusent un texte illisible : le tiers n'a pu écrire qu'un JSON qui n'est pas un objet.
  ASSERT_TRUE(
      executerSqlBrut(dossier_.chemin(), "INSERT INTO registre_accouchements (id, doc) VALUES ('c', '\"abîmé\"');"));
  ASSERT_TRUE(m().ecrireDocument(kTableNaissances, {{"id", "d"}, {"poids_bebe_g", "2 500"}, {"sexe enfant", "Fille"}}));

  auto lues = m().lireColonnes(kTableNaissances, {"date_accouchement", "poids_bebe_g", "est_exemple", "sexe enfant"});
  ASSERT_TRUE(lues) << lues.erreur();
  EXPECT_EQ((*lues)["cles"], (json{"date_accouchement", "poids_bebe_g", "est_exemple", "sexe enfant"}));
  // Each inner array follows the order of the requested keys, and a key missing from the document
  // reads as null: row b holds only the date, so it gives the date and three nulls. Row c is
  // skipped without leaving a gap, and "2 500" stays text while 2499 stays a number.
  EXPECT_EQ((*lues)["lignes"], (json{{"01/02/2028", 2499, true, nullptr},
                                     {"29/02/2028", nullptr, nullptr, nullptr},
                                     {nullptr, "2 500", nullptr, "Fille"}}));

  auto une = m().lireColonnes(kTableNaissances, {"est_exemple"});
  ASSERT_TRUE(une) << une.erreur();
  // Rows b and d lack the key but still give a line.
  EXPECT_EQ((*une)["lignes"], (json{{true}, {nullptr}, {nullptr}}));
  EXPECT_FALSE(m().lireColonnes("comptes\"; DROP TABLE x; --", {"id"}));
  EXPECT_FALSE(m().lireColonnes(kTableNaissances, {"a\") FROM comptes; --"}));
}

}  // namespace
}  // namespace natavia::tests
