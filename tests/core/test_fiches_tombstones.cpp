/*
 * Checks how lists of deletion records are merged, capped, read back and pruned, including values
 * that are not lists. Records come from one small builder, and most results are reduced to
 * "table|id" strings so that key and position are compared together. Dates and the size limit have
 * tests of their own.
 */
#include <gtest/gtest.h>

#include "core/fiches/tombstones.h"

namespace natavia::fiches {
namespace {

json t(const std::string& table, const std::string& id, const std::string& quand = "q") {
  return tombstone(table, id, quand, "proprietaire");
}

std::vector<std::string> cles(const json& liste) {
  std::vector<std::string> resultat;
  for (const auto& e : liste) resultat.push_back(e["table"].get<std::string>() + "|" + e["id"].get<std::string>());
  return resultat;
}

TEST(FusionTombstones, RegleDeFusion) {
  struct Cas {
    const char* nom;
    json stockee;
    json nouvelles;
    std::vector<std::string> attendu;
  };
  // The key is the table and id together, so "a|1" and "b|1" coexist, while a repeated key keeps
  // its first position. A value that is not a list counts as empty on either side.
  const Cas cas[] = {
      {"ajout en fin", json::array({t("a", "1")}), json::array({t("a", "2")}), {"a|1", "a|2"}},
      {"clé déjà présente remplacée à sa place",
       json::array({t("a", "1"), t("a", "2")}),
       json::array({t("a", "1", "plus tard"), t("b", "1")}),
       {"a|1", "a|2", "b|1"}},
      {"même id dans deux tables : deux clés", json::array({t("a", "1")}), json::array({t("b", "1")}), {"a|1", "b|1"}},
      {"doublon dans les nouvelles", json::array(), json::array({t("a", "1"), t("a", "1")}), {"a|1"}},
      {"valeur stockée qui n'est pas une liste", json{{"table", "a"}}, json::array({t("a", "1")}), {"a|1"}},
      {"nouvelles qui ne sont pas une liste", json::array({t("a", "1")}), json("x"), {"a|1"}},
  };
  for (const auto& c : cas) EXPECT_EQ(cles(fusionnerListeTombstones(c.stockee, c.nouvelles)), c.attendu) << c.nom;
}

// The key strings leave out the date, so the table of cases above cannot show which record won;
// here the new one takes over slot 0.
TEST(FusionTombstones, LeRemplacantPorteLaDateLaPlusRecente) {
  const json fusion =
      fusionnerListeTombstones(json::array({t("a", "1", "avant"), t("a", "2")}), json::array({t("a", "1", "apres")}));
  EXPECT_EQ(fusion[0]["deleted_at"], "apres");
}

TEST(FusionTombstones, AuDelaDe2000LesPlusAnciennesDisparaissent) {
  json nouvelles = json::array();
  // Ids 0 to 2000 make one record too many. The front of the list is the oldest end, so id 0 goes
  // and id 1 becomes first.
  for (int i = 0; i < 2001; ++i) nouvelles.push_back(t("a", std::to_string(i)));
  const json fusion = fusionnerListeTombstones(json::array(), nouvelles);
  ASSERT_EQ(fusion.size(), kTombstonesMax);
  EXPECT_EQ(fusion.front()["id"], "1");
  EXPECT_EQ(fusion.back()["id"], "2000");
}

TEST(LireTombstones, UneValeurQuiNEstPasUneListeSeLitVide) {
  EXPECT_EQ(lireListeTombstones(json("abc")), json::array());
  EXPECT_EQ(lireListeTombstones(json::object()), json::array());
  // Reading checks the container only: the number 1 is no valid record, yet it is kept.
  EXPECT_EQ(lireListeTombstones(json::array({1})), json::array({1}));
}

TEST(RetirerTombstone, RetireSeulementLaMemeTableEtLeMemeId) {
  json liste = json::array({t("a", "1"), t("b", "1"), t("a", "2")});
  EXPECT_TRUE(retirerTombstone(liste, "a", "1"));
  EXPECT_EQ(cles(liste), (std::vector<std::string>{"b|1", "a|2"}));
  EXPECT_FALSE(retirerTombstone(liste, "a", "1"));
  json pasUneListe = "x";
  EXPECT_FALSE(retirerTombstone(pasUneListe, "a", "1"));
}

}  // namespace
}  // namespace natavia::fiches
