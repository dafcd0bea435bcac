/*
 * Tests the activity charts and the monthly report built on them. Small series check the geometry
 * and SVG directly; then activite() supplies twelve months to the JSON calls that make the home
 * charts and the report. The report's result is passed back as the options of the preview and of
 * the print page, so those checks depend on the report call succeeding first.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/api/appel.h"
#include "core/documents/graphique.h"

namespace {

using namespace natavia::documents;
using json = nlohmann::json;
using natavia::noyau::appel;

// Builds a chart model in which the last bar alone carries the highlight flag. The angle brackets
// in the title are there for the escaping test.
ModeleGraphique serie(std::vector<double> valeurs, bool montant = false) {
  ModeleGraphique m;
  m.titre = "Solde <net>";
  m.estMontant = montant;
  for (std::size_t k = 0; k < valeurs.size(); ++k)
    m.barres.push_back({"m" + std::to_string(k), "mois " + std::to_string(k), valeurs[k], k + 1 == valeurs.size()});
  return m;
}

TEST(Graphique, BarresDeLaZoneDeTraceNegativesSousLeZero) {
  // The series mixes positive, negative and zero values, so the three ways of placing a bar are
  // covered at once.
  const auto g = geometrieGraphique(serie({45000, -18000, 0, 27000}, true), {360, 160, 9});
  ASSERT_EQ(g.barres.size(), 4u);
  // -1 stands for "not found": the assertion below rejects it before the bars are compared with
  // the zero line.
  double zero = -1;
  for (const auto& gr : g.graduations)
    if (gr.zero) zero = gr.y;
  ASSERT_GE(zero, 0) << "ligne du zéro absente";
  for (const auto& b : g.barres) {
    EXPECT_GE(b.x, g.gauche);
    // The small tolerance absorbs floating-point rounding when the last bar ends right at the
    // edge.
    EXPECT_LE(b.x + b.l, g.droite + 1e-9);
    EXPECT_GE(b.y, 0);
    EXPECT_LE(b.y + b.h, g.hauteur);
  }
  EXPECT_NEAR(g.barres[0].y + g.barres[0].h, zero, 1e-9);  // posée sur le zéro
  EXPECT_TRUE(g.barres[1].negative);
  EXPECT_NEAR(g.barres[1].y, zero, 1e-9);  // pend sous le zéro
  // Since y grows downwards, this puts the label of a negative bar beyond its lower end, clear of
  // the bar.
  EXPECT_GT(g.barres[1].yValeur, g.barres[1].y + g.barres[1].h);
  // A zero value keeps its place in the series but has no height and no short label.
  EXPECT_EQ(g.barres[2].h, 0);
  EXPECT_EQ(g.barres[2].texteBref, "");
  EXPECT_EQ(g.barres[0].texte, "45 000 FCFA");
  EXPECT_EQ(g.barres[0].texteBref, "45 k");
  EXPECT_EQ(g.barres[1].texteBref, "-18 k");
  // Le plus haut touche la plus haute graduation ou reste dessous.
  EXPECT_GE(g.barres[0].y, g.graduations.back().y - 1e-9);
}

TEST(Graphique, SerieNulleEtTextesBrefs) {
  const auto g = geometrieGraphique(serie({0, 0, 0}), {360, 160, 9});
  ASSERT_EQ(g.graduations.size(), 2u);  // 0 et 1 : jamais de graduation fractionnaire
  EXPECT_EQ(g.graduations[1].texte, "1");
  // Short labels write 9 500 in full, turn 12 500 into 12,5 k, and round to one decimal: 1 250 000
  // becomes 1,3 M.
  EXPECT_EQ(texteBref(9500), "9 500");
  EXPECT_EQ(texteBref(12500), "12,5 k");
  EXPECT_EQ(texteBref(450000), "450 k");
  EXPECT_EQ(texteBref(1250000), "1,3 M");
}

TEST(Graphique, SvgDImpressionEchappe) {
  const auto m = serie({3, 5});
  const std::string svg = svgGraphique(m, geometrieGraphique(m, {700, 150, 9.5}));
  EXPECT_NE(svg.find("aria-label=\"Solde &lt;net&gt;\""), std::string::npos);
  EXPECT_NE(svg.find("<title>mois 1 : 5</title>"), std::string::npos);
  // The raw title must appear nowhere in the SVG, not just be escaped in the aria-label.
  EXPECT_EQ(svg.find("<net>"), std::string::npos);
}

// Twelve months of 2026 with values that are easy to check: births equal the month number, and the
// cash balance is 1000 times the month except for December, at -18000. No series is given for
// prenatal visits.
json activite() {
  json mois = json::array(), bebes = json::array(), solde = json::array();
  for (int m = 1; m <= 12; ++m) {
    // Eight bytes hold "2026-12" and its terminating zero exactly.
    char cle[8];
    std::snprintf(cle, sizeof cle, "2026-%02d", m);
    mois.push_back({{"cle", cle}});
    bebes.push_back(m);
    solde.push_back(m == 12 ? -18000 : 1000 * m);
  }
  return {{"mois", mois},
          {"indicateurs",
           {{{"code", "naissances.bebes"}, {"valeurs", bebes}, {"enCours", 9}, {"anDernier", 7}},
            {{"code", "caisse.solde"}, {"valeurs", solde}, {"enCours", 500}, {"anDernier", 500}}}},
          {"comparaison", {{"enCours", "du 1er au 14 décembre 2026"}, {"anDernier", "du 1er au 14 décembre 2025"}}}};
}

TEST(RapportMensuel, GraphiquesDeLAccueilTableauAccessibleEtComparaison) {
  const json r = appel("graphiques_activite", {{"activite", activite()}, {"devise", "FCFA"}});
  ASSERT_TRUE(r["ok"]) << r.dump();
  const json& g = r["resultat"];
  EXPECT_EQ(g["periode"], "janv. 26 – déc. 26");
  ASSERT_EQ(g["graphiques"].size(), 3u);
  // The sentence comes from enCours and anDernier: 9 against 7 gives +2 and a rise. The cash
  // series has 500 on both sides, hence "stable" below.
  EXPECT_EQ(g["graphiques"][0]["comparaison"],
            (json{{"texte", "Du 1er au 14 décembre 2026 : 9, contre 7 du 1er au 14 décembre 2025 (+2)."},
                  {"sens", "hausse"}}));
  EXPECT_EQ(g["graphiques"][2]["comparaison"]["sens"], "stable");
  // 1 + 2 + ... + 12 = 78, with the highest month at 12.
  EXPECT_EQ(g["graphiques"][0]["resume"], "Bébés nés, janv. 26 – déc. 26 : 78 au total, au plus 12 (décembre 2026).");
  EXPECT_EQ(g["tableau"]["entetes"], (json{"Mois", "Bébés nés", "Visites CPN", "Solde net de caisse"}));
  ASSERT_EQ(g["tableau"]["lignes"].size(), 12u);
  // The indicator missing from the data reads "0" in the accessible table instead of leaving a
  // hole.
  EXPECT_EQ(g["tableau"]["lignes"][11], (json{"décembre 2026", "12", "0", "-18 000 FCFA"}));
  EXPECT_TRUE(g["graphiques"][0]["geometrie"]["barres"][11]["marquee"]);
}

TEST(RapportMensuel, DocumentDuDernierMoisAvecDefinitionsEtDiagrammes) {
  // With a current date of 5 January 2027 the report covers December 2026. The title period and
  // reference follow the reported month, while dateDocument follows maintenant.
  const json r = appel("rapport_mensuel", {{"activite", activite()},
                                           {"structure", {{"nomOrganisme", "Maternité Espoir"}}},
                                           {"maintenant", {{"ms", 0}, {"annee", 2027}, {"mois", 1}, {"jour", 5}}}});
  ASSERT_TRUE(r["ok"]) << r.dump();
  const json& o = r["resultat"];
  EXPECT_EQ(o["titre"], "Rapport mensuel d'activités");
  EXPECT_EQ(o["sousTitre"], "Décembre 2026 — du 01/12/2026 au 31/12/2026");
  EXPECT_EQ(o["reference"], "RMA-NVA-202612");
  EXPECT_EQ(o["dateDocument"], "05/01/2027");
  EXPECT_TRUE(o["signable"]);
  ASSERT_EQ(o["graphiques"].size(), 3u);
  ASSERT_EQ(o["tableaux"].size(), 5u);
  const json& naissances = o["tableaux"][1];
  EXPECT_EQ(naissances["titre"], "Salle d'accouchement & Naissances");
  EXPECT_EQ(naissances["entetes"], (json{"Indicateur", "Décembre 2026", "Définition"}));
  // Without this flag the test would pass silently if the births row disappeared, since the checks
  // inside the loop would never run.
  bool bebes = false;
  for (const auto& ligne : naissances["lignes"])
    if (ligne[0] == "Bébés nés") {
      bebes = true;
      EXPECT_EQ(ligne[1], "12");
      EXPECT_NE(ligne[2].get<std::string>().find("deux quand le mode ou le sexe est «\u00A0Jumeaux\u00A0»"),
                std::string::npos);
    }
  EXPECT_TRUE(bebes);
  const json& caisse = o["tableaux"][4]["lignes"];
  EXPECT_EQ(caisse[2][0], "Solde net");
  EXPECT_EQ(caisse[2][1], "-18 000 FCFA");

  // Aperçu sur une seule page, avec les diagrammes et les cinq tableaux ; page d'impression avec ses SVG.
  const json apercu = appel("apercu_document", {{"options", o}, {"page", 0}})["resultat"];
  EXPECT_EQ(apercu["nombrePages"], 1);
  EXPECT_EQ(apercu["graphiques"].size(), 3u);
  ASSERT_EQ(apercu["tableaux"].size(), 5u);
  // The preview must carry as many cash rows as the source table, so none is lost in page layout.
  EXPECT_EQ(apercu["tableaux"][4]["tableau"]["lignes"].size(), caisse.size());
  const std::string page = appel("page_impression", {{"options", o}})["resultat"];
  EXPECT_NE(page.find("<svg"), std::string::npos);
  // Table titles hold a plain ampersand in the JSON; the escaping belongs to the HTML page.
  EXPECT_NE(page.find("Facturation séjours, Kits &amp; Caisse"), std::string::npos);
}

}  // namespace
