// Centre d'aide : onglets tirés des modules et guide imprimable.
#include <gtest/gtest.h>

#include "core/aide/aide.h"

namespace {

using json = nlohmann::json;

// A step is a list of styled pieces. Joining their text lets a test compare the whole sentence
// however it is split.
std::string texteDe(const json& morceaux) {
  std::string t;
  for (const auto& m : morceaux) t += m["texte"].get<std::string>();
  return t;
}

TEST(Aide, OngletsEtCartes) {
  const json e = natavia::aide::ecranAide(true);
  ASSERT_EQ(e["onglets"].size(), 6U);
  EXPECT_EQ(e["onglets"][0]["libelle"], "Prise en main");
  ASSERT_EQ(e["priseEnMain"].size(), 3U);
  EXPECT_EQ(e["priseEnMain"][1]["bouton"], "Ouvrir Mises à jour & Nouveautés");
  // With false the same card is still there, but without the bouton key at all, not with an empty
  // one.
  EXPECT_FALSE(natavia::aide::ecranAide(false)["priseEnMain"][1].contains("bouton"));
  const json& m1 = e["modules"][0];
  EXPECT_EQ(texteDe(m1["etapes"][0]),
            "Touchez le bouton carré « + » en haut à droite de la liste pour ouvrir le formulaire de création.");
  // rfind with position 0 can match only at the very start, so this is a prefix test that leaves
  // the list of fields free to change.
  EXPECT_EQ(texteDe(m1["etapes"][1]).rfind("Renseignez les champs obligatoires : ", 0), 0U);
  EXPECT_EQ(m1["etapes"][1][1]["gras"], true);
}

TEST(Aide, GuideTroisSectionsGeneralesPuisUneParModule) {
  const json g = natavia::aide::documentGuide("", {}, "12/12/2026");
  EXPECT_EQ(g["reference"], "AIDE-NVA");
  EXPECT_EQ(g["orientation"], "portrait");
  // Three general sections plus one for each of the five modules make 8, so index 3 below is the
  // first module's section.
  ASSERT_EQ(g["sections"].size(), 8U);
  EXPECT_EQ(g["sections"][1]["titre"].get<std::string>().rfind("Mises à jour ponctuelles sans perte de données", 0),
            0U);
  EXPECT_EQ(g["sections"][3]["points"].size(), 3U);
  EXPECT_EQ(g["sections"][3]["paragraphes"][1].get<std::string>().rfind("Champs principaux : ", 0), 0U);
}

}  // namespace
