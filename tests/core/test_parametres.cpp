// Règles de l'écran des paramètres : visuels importés, densité du compte, orientations.
#include <gtest/gtest.h>

#include "core/alignement/orientation.h"
#include "core/api/appel.h"
#include "core/navigation/affichage.h"
#include "core/structure/visuels.h"

namespace {

using namespace natavia;
using json = nlohmann::json;

// Stored sizes keep the proportions and cap the longer side at 1200: 6000x4000 is scaled by 0.2 to
// 1200x800, and 800x3000 by 0.4 to 320x1200. An image already within the limit, such as 320x100,
// is not enlarged.
TEST(Visuels, TailleDeStockageEtFormat) {
  struct Cas {
    int l, h, lAttendue, hAttendue;
  };
  // The last two cases hold the floor of one pixel: 5000x1 would scale its height to 0.24, and 0
  // by -5 is not a usable size, yet neither side may drop below 1.
  for (const Cas& c : {Cas{6000, 4000, 1200, 800}, Cas{800, 3000, 320, 1200}, Cas{1200, 1200, 1200, 1200},
                       Cas{320, 100, 320, 100}, Cas{5000, 1, 1200, 1}, Cas{0, -5, 1, 1}}) {
    const auto d = structure::dimensionsStockage({c.l, c.h});
    EXPECT_EQ(d.largeur, c.lAttendue) << c.l << "x" << c.h;
    EXPECT_EQ(d.hauteur, c.hAttendue) << c.l << "x" << c.h;
  }
  // JPEG keeps its type; WebP is stored as PNG, like PNG itself.
  EXPECT_EQ(structure::typeStockage("image/jpeg"), "image/jpeg");
  EXPECT_EQ(structure::typeStockage("image/webp"), "image/png");
  EXPECT_EQ(structure::typeStockage("image/png"), "image/png");
}

// A visual is printed when its flag is the JSON boolean true and its data URL passes validation.
// Either one alone gives an empty optional.
TEST(Visuels, SeulUnDrapeauVraiEtUneImageValideSImpriment) {
  const std::string png = "data:image/png;base64,iVBORw0KGgo=";
  struct Cas {
    json structure;
    bool imprime;
  };
  // Each refused row departs from the first in one respect: flag off, image absent, text in place
  // of a boolean, SVG type, a quote inside the Base64, a remote URL, or an empty payload.
  const Cas cas[] = {
      {{{"afficherLogo", true}, {"logoDataUrl", png}}, true},
      {{{"afficherLogo", false}, {"logoDataUrl", png}}, false},
      {{{"afficherLogo", true}}, false},  // drapeau coché avant tout import
      {{{"afficherLogo", "oui"}, {"logoDataUrl", png}}, false},
      {{{"afficherLogo", true}, {"logoDataUrl", "data:image/svg+xml;base64,PHN2Zz4="}}, false},
      {{{"afficherLogo", true}, {"logoDataUrl", "data:image/png;base64,AA\" onload=\"x"}}, false},
      {{{"afficherLogo", true}, {"logoDataUrl", "https://exemple.org/logo.png"}}, false},
      {{{"afficherLogo", true}, {"logoDataUrl", "data:image/png;base64,"}}, false},
  };
  for (const auto& c : cas)
    EXPECT_EQ(structure::visuelImprime(c.structure, "logo").has_value(), c.imprime) << c.structure;
  // The flag's prefix depends on the visual: apposer for the stamp, afficher for the logo. The
  // returned value is the stored URL, unchanged.
  EXPECT_EQ(*structure::visuelImprime({{"apposerCachet", true}, {"cachetDataUrl", png}}, "cachet"), png);
  EXPECT_FALSE(structure::visuelImprime({{"apposerCachet", true}, {"cachetDataUrl", png}}, "signature"));
}

TEST(DensiteParametres, EcrituresDuCompteBorneesEtRetablissement) {
  // Each written preference is a string that itself holds JSON, hence the second parse. The call
  // to at() throws if the expected key was not written.
  const auto texte = [](const json& ecritures, const std::string& cle) {
    return json::parse(ecritures.at(cle).get<std::string>());
  };
  // Out-of-range choices are clamped, not rejected: a height of 80 becomes 56 and a gap of 1
  // becomes 2.
  const json large = navigation::ecrituresDensite({80, 1}, "c1", false, true);
  ASSERT_EQ(large.size(), 1u);
  EXPECT_EQ(texte(large, "orvane-form-affichage-c1"), (json{{"hauteurChampPx", 56},
                                                            {"espacementLibellePx", 2},
                                                            {"personnaliseParUtilisateur", true},
                                                            {"versionSchema", 2}}));
  // With false as the last argument the submitted 50 and 10 are dropped and the height returns to
  // 40. The empty account id also shows a key that ends in android instead of an account.
  const json retablie = navigation::ecrituresDensite({50, 10}, "", true, false);
  EXPECT_EQ(texte(retablie, "orvane-form-affichage-android")["hauteurChampPx"], 40);
  // Relue par la coquille : la valeur choisie s'applique au compte.
  const auto lue = navigation::densiteFormulaire(navigation::ecrituresDensite({50, 10}, "c1", true, true), "c1", true);
  EXPECT_EQ(lue.appliquee.hauteurChampPx, 50);
  EXPECT_EQ(lue.appliquee.espacementLibellePx, 10);

  // The section is built from the writes produced above, so its labels must show the clamped 56
  // and 2, not the 80 and 1 that were asked for.
  const json section =
      noyau::appel("section_affichage", {{"preferences", large}, {"compteId", "c1"}, {"telephone", false}})["resultat"];
  EXPECT_EQ(section["libelleHauteur"], "Hauteur (56 px)");
  EXPECT_EQ(section["libelleEcart"], "Écart libellé (2 px)");
  // Without any preferences the phone section falls back to its defaults, 40 and 2, and counts in
  // dp instead of px.
  const json telephone = noyau::appel("section_affichage", {{"telephone", true}})["resultat"];
  EXPECT_EQ(telephone["libelleHauteur"], "Hauteur (40 dp)");
  EXPECT_EQ(telephone["retablir"], "Rétablir (40 dp / 2 dp)");
  // A height that is not a number makes the whole call fail; it is not replaced by a default.
  EXPECT_FALSE(noyau::appel("modifier_densite", {{"hauteurChampPx", "grand"}, {"espacementLibellePx", 4}})["ok"]);
}

TEST(OrientationsParametres, MessagesDesTroisLignes) {
  EXPECT_EQ(alignement::messageOrientationEnregistree("fiche", "portrait"),
            "Orientation des fiches individuelles enregistrée : Portrait.");
  EXPECT_EQ(alignement::messageOrientationEnregistree("liste", "landscape"),
            "Orientation des états récapitulatifs enregistrée : Paysage.");
  EXPECT_EQ(alignement::messageOrientationEnregistree("vierge", "portrait"),
            "Orientation des fiches vierges enregistrée : Portrait.");
  // The stored text names fiche alone, yet the block still returns three rows, and the third is
  // expected in landscape without an entry of its own.
  const json bloc = alignement::blocOrientations({{"orvane-doc-orientation-v1", R"({"fiche":"landscape"})"}});
  EXPECT_EQ(bloc["cle"], "orvane-doc-orientation-v1");
  ASSERT_EQ(bloc["lignes"].size(), 3u);
  EXPECT_EQ(bloc["lignes"][0],
            (json{{"genre", "fiche"}, {"libelle", "Fiches individuelles"}, {"orientation", "landscape"}}));
  EXPECT_EQ(bloc["lignes"][2]["orientation"], "landscape");
}

}  // namespace
