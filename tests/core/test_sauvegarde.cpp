#include <gtest/gtest.h>

#include "core/sauvegarde/charge.h"
#include "core/sauvegarde/enveloppe.h"

namespace natavia::sauvegarde {
namespace {

Enveloppe exemple() {
  Enveloppe e;
  for (int i = 0; i < 16; ++i) e.sel.push_back(static_cast<std::uint8_t>(i * 17));
  for (int i = 0; i < 12; ++i) e.iv.push_back(static_cast<std::uint8_t>(255 - i));
  for (int i = 0; i < 40; ++i) e.donnees.push_back(static_cast<std::uint8_t>(i * 7));
  return e;
}

// Le fichier est celui de la sérialisation JSON indentée de deux espaces, clés dans l'ordre.
TEST(EnveloppeSauvegarde, TexteIndenteDeDeuxEspacesUnOctetParLigne) {
  const std::string texte = ecrireEnveloppe(exemple());
  nlohmann::ordered_json attendu = {
      {"version", 1},         {"algorithme", "AES-256-GCM"}, {"kdf", "PBKDF2-SHA-256"},     {"iterations", 600000},
      {"sel", exemple().sel}, {"iv", exemple().iv},          {"donnees", exemple().donnees}};
  EXPECT_EQ(texte, attendu.dump(2));
  EXPECT_NE(texte.find("  \"sel\": [\n    0,\n    17,\n"), std::string::npos);

  auto relue = lireEnveloppe(texte);
  ASSERT_TRUE(relue);
  EXPECT_EQ(relue->sel, exemple().sel);
  EXPECT_EQ(relue->iv, exemple().iv);
  EXPECT_EQ(relue->donnees, exemple().donnees);
  EXPECT_EQ(relue->iterations, kIterations);
}

TEST(EnveloppeSauvegarde, FormesRefuseesOuToleresALaLecture) {
  nlohmann::json base = nlohmann::json::parse(ecrireEnveloppe(exemple()));
  struct Cas {
    const char* nom;
    std::function<void(nlohmann::json&)> modifier;
    std::optional<unsigned> iterations;  // vide : refusée
  };
  const Cas cas[] = {
      {"telle quelle", [](auto&) {}, 600000},
      {"sans iterations", [](auto& j) { j.erase("iterations"); }, 600000},
      {"iterations nulles", [](auto& j) { j["iterations"] = 0; }, 600000},
      {"iterations null", [](auto& j) { j["iterations"] = nullptr; }, 600000},
      {"autres iterations", [](auto& j) { j["iterations"] = 1000; }, 1000},
      {"clés inconnues et imbriquées",
       [](auto& j) {
         j["autre"] = {{"x", {1, {2, 3}}}};
       },
       600000},
      {"iterations démesurées", [](auto& j) { j["iterations"] = 4000000000u; }, std::nullopt},
      {"iterations négatives", [](auto& j) { j["iterations"] = -5; }, std::nullopt},
      {"iterations en texte", [](auto& j) { j["iterations"] = "600000"; }, std::nullopt},
      {"sans iv", [](auto& j) { j.erase("iv"); }, std::nullopt},
      {"iv de 11 octets", [](auto& j) { j["iv"].erase(0); }, std::nullopt},
      {"sel de 17 octets", [](auto& j) { j["sel"].push_back(1); }, std::nullopt},
      {"octet au-dessus de 255", [](auto& j) { j["donnees"][3] = 256; }, std::nullopt},
      {"octet négatif", [](auto& j) { j["donnees"][3] = -1; }, std::nullopt},
      {"octet décimal", [](auto& j) { j["donnees"][3] = 1.5; }, std::nullopt},
      {"octet en texte", [](auto& j) { j["donnees"][3] = "7"; }, std::nullopt},
      {"tableau imbriqué", [](auto& j) { j["donnees"][3] = nlohmann::json::array({1}); }, std::nullopt},
      {"donnees en Base64", [](auto& j) { j["donnees"] = "AAEC"; }, std::nullopt},
      {"donnees plus courtes que l'étiquette", [](auto& j) { j["donnees"] = std::vector<int>(15, 1); }, std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    nlohmann::json j = base;
    c.modifier(j);
    auto lue = lireEnveloppe(j.dump(2));
    ASSERT_EQ(lue.has_value(), c.iterations.has_value());
    if (lue) {
      EXPECT_EQ(lue->iterations, *c.iterations);
    }
  }
  for (const char* texte : {"", "[1,2]", "42", "\"x\"", "{", "{\"sel\":[1,2,", "null", "{} {}"}) {
    SCOPED_TRACE(texte);
    EXPECT_FALSE(lireEnveloppe(texte));
  }
}

TEST(ChargeSauvegarde, TexteCompactDansLOrdreAvecLaTeteDuJournal) {
  const std::vector<TableExportee> tables = {{"consultations_prenatales", R"([{"id":"a"}])"},
                                             {"caisse_maternite", "[]"}};
  const std::string texte = texteCharge("com.orvane.natavia", "2026-01-02T03:04:05.006Z", {{"nomOrganisme", "É"}},
                                        tables, fiches::TeteJournal{3, std::string(64, 'c')});
  EXPECT_EQ(texte.rfind(R"({"application":"com.orvane.natavia","exporte_le":"2026-01-02T03:04:05.006Z",)"
                        R"("structure":{"nomOrganisme":"É"},"consultations_prenatales":[{"id":"a"}],)",
                        0),
            0u);
  auto relu = nlohmann::json::parse(texte);
  EXPECT_EQ(relu["tete_journal"]["total"], 3);
  EXPECT_EQ(relu["caisse_maternite"], nlohmann::json::array());
}

TEST(ChargeSauvegarde, PlanDeRestaurationVerifieToutAvantDEcrire) {
  using nlohmann::json;
  struct Cas {
    const char* nom;
    json charge;
    std::optional<std::pair<std::size_t, std::size_t>> tablesLignes;
  };
  const Cas cas[] = {
      {"deux tables et l'identité",
       {{"structure", {{"nomOrganisme", "A"}}},
        {"soins_postnataux", {{{"id", "x"}}, {{"id", "y"}}}},
        {"consultations_prenatales", json::array()},
        {"comptes", {{{"id", "pirate"}}}}},
       std::pair<std::size_t, std::size_t>{2, 2}},
      {"identité seule", {{"structure", json::object()}}, std::pair<std::size_t, std::size_t>{0, 0}},
      {"table qui n'est pas une liste ignorée",
       {{"caisse_maternite", "rien"}, {"soins_postnataux", {{{"id", "x"}}}}},
       std::pair<std::size_t, std::size_t>{1, 1}},
      {"fiche sans id", {{"soins_postnataux", {{{"id", "x"}}, {{"nom", "y"}}}}}, std::nullopt},
      {"id vide", {{"soins_postnataux", {{{"id", ""}}}}}, std::nullopt},
      {"id numérique", {{"soins_postnataux", {{{"id", 4}}}}}, std::nullopt},
      {"fiche qui n'est pas un objet", {{"soins_postnataux", {1}}}, std::nullopt},
      {"autre application", {{"utilisateurs", {{{"id", "x"}}}}, {"structure", "texte"}}, std::nullopt},
      {"pas un objet", json::array({1, 2}), std::nullopt},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    auto plan = planRestauration(c.charge);
    ASSERT_EQ(plan.has_value(), c.tablesLignes.has_value());
    if (!plan) continue;
    EXPECT_EQ(plan->tables.size(), c.tablesLignes->first);
    EXPECT_EQ(plan->lignes, c.tablesLignes->second);
    for (const auto& [table, fiches] : plan->tables) EXPECT_NE(table, "comptes");
  }
  auto plan = *planRestauration(cas[0].charge);
  EXPECT_EQ(plan.tables[0].first, "consultations_prenatales");  // ordre des modules
  EXPECT_EQ(detailsRestauration(plan), "tables=2;lignes=2");
  EXPECT_EQ(messageRestauration(plan), "Sauvegarde restaurée : 2 module(s), 2 fiche(s).");
  EXPECT_EQ(nomFichierSauvegarde(1700000000123), "nva-sauvegarde-1700000000123.orvane.json");
}

TEST(ChargeSauvegarde, PhraseDeSixUnitesUtf16AuMoins) {
  const std::pair<const char*, bool> cas[] = {
      {"abcde", false}, {"abcdef", true}, {"      ", true},
      {"ééééé", false}, {"éééééé", true}, {"😀😀😀", true},  // trois paires de substitution
      {"😀😀a", false},   {"", false},
  };
  for (const auto& [phrase, acceptee] : cas) EXPECT_EQ(phraseAcceptee(phrase), acceptee) << phrase;
}

}  // namespace
}  // namespace natavia::sauvegarde
