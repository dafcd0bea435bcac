/*
 * Checks the display decisions taken from plain values: layout from the window, open keyboard from
 * focus and visible height, title fitting steps, theme and form density from stored preferences.
 * Most tests walk a table of cases placed on both sides of a threshold. Preferences are a JSON
 * object whose keys exist in a global form and in a form ending with the account id. The functions
 * under test return the writes to make as JSON, which the tests compare with what is expected.
 */
#include <gtest/gtest.h>

#include "core/navigation/affichage.h"
#include "core/navigation/disposition.h"

namespace {

using namespace natavia::navigation;
using nlohmann::json;

TEST(Disposition, SeuilsDuTelephoneDeLaTabletteEtDuBureau) {
  struct Cas {
    double largeur, hauteur;
    bool grossier;
    Disposition attendue;
  };
  // Width alone separates the layouts at 640 and 1024. A coarse pointer adds a second rule for a
  // phone held sideways: 920 × 500 is still a phone, while one more pixel in width (921) or height
  // (501) makes it a tablet.
  const Cas cas[] = {
      {390, 844, true, Disposition::telephone},  {639, 900, false, Disposition::telephone},
      {640, 900, false, Disposition::tablette},  {844, 390, true, Disposition::telephone},
      {844, 390, false, Disposition::tablette},  {920, 500, true, Disposition::telephone},
      {921, 500, true, Disposition::tablette},   {900, 501, true, Disposition::tablette},
      {1023, 700, false, Disposition::tablette}, {1024, 700, false, Disposition::bureau},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(dispositionDe({c.largeur, c.hauteur, c.grossier}), c.attendue)
        << c.largeur << "×" << c.hauteur << (c.grossier ? " grossier" : "");
  }
}

TEST(Disposition, ClavierOuvertSousSixCentQuaranteSeulement) {
  struct Cas {
    double largeur, hauteur, visible;
    ElementFocus focus;
    bool attendu;
  };
  // Two signs can reveal the keyboard below a width of 640: a focused field that takes typing or a
  // choice, or a visible height well under the window height. With no focus, 600 visible out of
  // 844 is enough and 700 is not. At 640 neither sign counts.
  const Cas cas[] = {
      {390, 844, 844, {"input", "text"}, true},
      {390, 844, 844, {"input", "tel"}, true},
      {390, 844, 844, {"textarea", ""}, true},
      {390, 844, 844, {"select", ""}, true},
      {390, 844, 844, {"input", "checkbox"}, false},
      {390, 844, 844, {"input", "range"}, false},
      {390, 844, 844, {"input", "file"}, false},
      {390, 844, 844, {"button", ""}, false},
      {390, 844, 600, {"", ""}, true},
      {390, 844, 700, {"", ""}, false},
      {640, 844, 300, {"input", "text"}, false},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(clavierOuvert(c.largeur, c.hauteur, c.visible, c.focus), c.attendu)
        << c.largeur << " " << c.visible << " " << c.focus.balise << "/" << c.focus.type;
  }
}

TEST(Disposition, ReglagesDuTitreRetrecissentPuisResserrentPuisRetrecissent) {
  const auto r = reglagesTitre();
  // At least two steps are needed for the loop below to compare something, and front() and back()
  // need a list that is not empty.
  ASSERT_GE(r.size(), 2u);
  ASSERT_LE(r.size(), static_cast<std::size_t>(kToursAjustementTitreMax) + 1);
  EXPECT_DOUBLE_EQ(r.front().taillePx, 16.5);
  EXPECT_DOUBLE_EQ(r.front().espacementEm, 0);
  EXPECT_DOUBLE_EQ(r.back().taillePx, 10);
  EXPECT_DOUBLE_EQ(r.back().espacementEm, -0.04);
  // Starts at 1 because a step is compared with the one before. The path is 16.5 px down to 11.2
  // px without tightening, then -0.04 em at 11.2 px, then down to 10 px with that spacing kept.
  for (std::size_t i = 1; i < r.size(); ++i) {
    const bool plusPetit = r[i].taillePx < r[i - 1].taillePx;
    const bool plusSerre = r[i].espacementEm < r[i - 1].espacementEm;
    // Being different means exactly one of the two is true, so a step that changes nothing fails
    // as well as one that changes both.
    EXPECT_NE(plusPetit, plusSerre) << "un seul changement par tour, tour " << i;
    if (plusSerre) {
      EXPECT_DOUBLE_EQ(r[i].taillePx, 11.2) << "resserrement seulement à 11,2 px";
    }
    if (plusPetit && r[i].taillePx < 11.2) {
      EXPECT_DOUBLE_EQ(r[i].espacementEm, -0.04) << i;
    }
  }
}

TEST(Theme, LectureEtEcritures) {
  struct Cas {
    json preferences;
    const char* compte;
    const char* attendu;
  };
  // The global key wins over the account key. An unknown value such as "bleu" is skipped and the
  // account key is tried next, then "clair". With an empty account, the key of c1 is not
  // consulted.
  const Cas cas[] = {
      {json::object(), "", "clair"},
      {{{"orvane-theme", "sombre"}, {"orvane-theme-c1", "clair"}}, "c1", "sombre"},
      {{{"orvane-theme", "bleu"}}, "c1", "clair"},
      {{{"orvane-theme", "bleu"}, {"orvane-theme-c1", "sombre"}}, "c1", "sombre"},
      {{{"orvane-theme-c1", "sombre"}}, "", "clair"},
      {"pas un objet", "c1", "clair"},
  };
  for (const auto& c : cas) EXPECT_EQ(themeLu(c.preferences, c.compte), c.attendu) << c.preferences.dump();

  // A choice is written under both keys, so the account keeps its own copy; without an account the
  // global key is written alone.
  EXPECT_EQ(ecrituresTheme("sombre", "c1"), (json{{"orvane-theme", "sombre"}, {"orvane-theme-c1", "sombre"}}));
  EXPECT_EQ(ecrituresTheme("clair", ""), (json{{"orvane-theme", "clair"}}));
}

TEST(Densite, BornesPrereglagesEtValeursIllisibles) {
  struct Cas {
    const char* nom;
    json preferences;
    bool telephone;
    double hauteur, espacement;
  };
  // The height is held between 40 and 56 and the spacing between 2 and 16: 80 becomes 56, 1
  // becomes 2, 12 becomes 40 and 30 becomes 16. A missing field takes the preset, as the spacing
  // of 8 beside a height of 52 shows. Here the account key comes before the global one, the
  // reverse of the theme.
  const Cas cas[] = {
      {"absente, large", json::object(), false, 44, 8},
      {"absente, téléphone", json::object(), true, 40, 2},
      {"illisible", {{"orvane-form-affichage", "{pas du json"}}, false, 44, 8},
      {"80 px", {{"orvane-form-affichage", R"({"hauteurChampPx":80,"espacementLibellePx":1})"}}, false, 56, 2},
      {"trop petite", {{"orvane-form-affichage", R"({"hauteurChampPx":12,"espacementLibellePx":30})"}}, false, 40, 16},
      {"compte avant globale",
       {{"orvane-form-affichage", R"({"hauteurChampPx":50})"},
        {"orvane-form-affichage-c1", R"({"hauteurChampPx":52})"}},
       false,
       52,
       8},
      {"clé du téléphone", {{"orvane-form-affichage", R"({"hauteurChampPx":50})"}}, true, 40, 2},
  };
  for (const auto& c : cas) {
    const DensiteLue lue = densiteFormulaire(c.preferences, "c1", c.telephone);
    EXPECT_DOUBLE_EQ(lue.appliquee.hauteurChampPx, c.hauteur) << c.nom;
    EXPECT_DOUBLE_EQ(lue.appliquee.espacementLibellePx, c.espacement) << c.nom;
    // Correcting a value while reading does not write it back.
    EXPECT_TRUE(lue.ecritures.empty()) << c.nom;
  }
}

TEST(Densite, TelephoneRemplaceLePrereglageLargeJamaisPersonnalise) {
  const std::string large =
      R"({"hauteurChampPx":44,"espacementLibellePx":8,"personnaliseParUtilisateur":false,"versionSchema":2})";
  const DensiteLue lue = densiteFormulaire({{"orvane-form-affichage-android-c1", large}}, "c1", true);
  EXPECT_DOUBLE_EQ(lue.appliquee.hauteurChampPx, 40);
  EXPECT_DOUBLE_EQ(lue.appliquee.espacementLibellePx, 2);
  const json attendu = {
      {"hauteurChampPx", 40}, {"espacementLibellePx", 2}, {"personnaliseParUtilisateur", false}, {"versionSchema", 2}};
  // Both phone keys are rewritten, although the account key alone was stored at the start.
  ASSERT_EQ(lue.ecritures.size(), 2u);
  // The stored values are JSON text; parsing them keeps the comparison independent of key order.
  EXPECT_EQ(json::parse(lue.ecritures["orvane-form-affichage-android"].get<std::string>()), attendu);
  EXPECT_EQ(json::parse(lue.ecritures["orvane-form-affichage-android-c1"].get<std::string>()), attendu);

  // Same sizes as above, but marked as chosen by the user: they are kept and nothing is written.
  const std::string choisi = R"({"hauteurChampPx":44,"espacementLibellePx":8,"personnaliseParUtilisateur":true})";
  const DensiteLue gardee = densiteFormulaire({{"orvane-form-affichage-android", choisi}}, "c1", true);
  EXPECT_DOUBLE_EQ(gardee.appliquee.hauteurChampPx, 44);
  EXPECT_TRUE(gardee.ecritures.empty());
}

}  // namespace
