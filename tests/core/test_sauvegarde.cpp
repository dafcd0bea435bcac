/*
 * Covers the two layers of a backup: the JSON envelope that carries salt, IV and encrypted bytes,
 * and the payload of tables, structure and journal head. The envelope is written whole by
 * ecrireEnveloppe and read back as a stream by LecteurEnveloppe, through a local helper that feeds
 * it small blocks. The payload is built by texteCharge and walked by parcourirCharge, which hands
 * tables, records and structure to callbacks and returns a summary. The last tests cover the
 * confirmation text and the length of the passphrase.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>

#include "core/api/appel.h"
#include "core/sauvegarde/charge.h"
#include "core/sauvegarde/enveloppe.h"

namespace natavia::sauvegarde {
namespace {

// L'enveloppe lue en flux depuis `texte`, par blocs de `bloc` octets et `donnees` par
// paquets de `paquet`, relue quand il le faut comme le fait le magasin ; vide si refusée.
std::optional<Enveloppe> lireEnFlux(const std::string& texte, std::size_t bloc = 7, std::size_t paquet = 5) {
  std::size_t position = 0;
  // Returns at most one block, and 0 once the text is used up. The position is captured by
  // reference, so resetting it outside the lambda rewinds the source.
  const LecteurEnveloppe::Source source = [&](char* tampon, std::size_t taille) {
    const std::size_t n = std::min({taille, bloc, texte.size() - position});
    std::memcpy(tampon, texte.data() + position, n);
    position += n;
    return n;
  };
  auto lecteur = std::make_unique<LecteurEnveloppe>(source);
  auto etat = lecteur->lireEntete();
  // Happens when "donnees" comes before fields needed to use it. The first pass collects the
  // header, the second starts again from the beginning with that header in hand.
  if (etat == LecteurEnveloppe::Etat::aRelire) {
    // Copied by value, because replacing the reader below destroys the one that holds it.
    const auto entete = lecteur->entete();
    position = 0;
    lecteur = std::make_unique<LecteurEnveloppe>(source);
    etat = lecteur->lireEntete(entete);
  }
  if (etat != LecteurEnveloppe::Etat::donneesSuivent) return std::nullopt;
  Enveloppe e{lecteur->entete().iterations, lecteur->entete().sel, lecteur->entete().iv, {}};
  std::vector<std::uint8_t> morceau(paquet);
  // A read may return fewer bytes than the packet size, so just the first n are appended; 0 ends
  // the loop.
  while (const std::size_t n = lecteur->lireDonnees(morceau.data(), morceau.size()))
    e.donnees.insert(e.donnees.end(), morceau.begin(), morceau.begin() + static_cast<std::ptrdiff_t>(n));
  // terminer has to run after the data: what follows the array, such as a second object or a
  // missing brace, can be judged only then. The data must also be at least as long as the
  // authentication tag.
  if (!lecteur->terminer() || e.donnees.size() < kTailleEtiquette) return std::nullopt;
  return e;
}

Enveloppe exemple() {
  Enveloppe e;
  // Gives 0, 17, 34 up to 255, so the text holds numbers of one, two and three digits, both ends
  // of the byte range included.
  for (int i = 0; i < 16; ++i) e.sel.push_back(static_cast<std::uint8_t>(i * 17));
  for (int i = 0; i < 12; ++i) e.iv.push_back(static_cast<std::uint8_t>(255 - i));
  // The cast wraps past 255: for i = 37 the product 259 becomes 3.
  for (int i = 0; i < 40; ++i) e.donnees.push_back(static_cast<std::uint8_t>(i * 7));
  return e;
}

// Le fichier est celui de la sérialisation JSON indentée de deux espaces, clés dans l'ordre.
TEST(EnveloppeSauvegarde, TexteIndenteDeDeuxEspacesUnOctetParLigne) {
  const std::string texte = ecrireEnveloppe(exemple());
  // ordered_json keeps the keys in insertion order; plain nlohmann::json would sort them and the
  // texts would differ.
  nlohmann::ordered_json attendu = {
      {"version", 1},         {"algorithme", "AES-256-GCM"}, {"kdf", "PBKDF2-SHA-256"},     {"iterations", 600000},
      {"sel", exemple().sel}, {"iv", exemple().iv},          {"donnees", exemple().donnees}};
  EXPECT_EQ(texte, attendu.dump(2));
  EXPECT_NE(texte.find("  \"sel\": [\n    0,\n    17,\n"), std::string::npos);

  // With blocks of one byte, keys and numbers are cut between two reads; with the full size, the
  // source delivers the whole text at once. The same value also sets the packet size for the data.
  for (std::size_t bloc : {std::size_t{1}, std::size_t{7}, texte.size()}) {
    auto relue = lireEnFlux(texte, bloc, bloc);
    ASSERT_TRUE(relue) << bloc;
    EXPECT_EQ(relue->sel, exemple().sel);
    EXPECT_EQ(relue->iv, exemple().iv);
    EXPECT_EQ(relue->donnees, exemple().donnees);
    EXPECT_EQ(relue->iterations, kIterations);
  }
}

TEST(EnveloppeSauvegarde, FormesRefuseesOuToleresALaLecture) {
  // This type sorts its keys, so "donnees" precedes "iv" and "sel" in the cases below and they go
  // through the second pass of lireEnFlux.
  nlohmann::json base = nlohmann::json::parse(ecrireEnveloppe(exemple()));
  struct Cas {
    const char* nom;
    std::function<void(nlohmann::json&)> modifier;
    std::optional<unsigned> iterations;  // vide : refusée
  };
  // Iterations that are missing, null or zero fall back to 600000, while another positive count
  // such as 1000 is kept. 4000000000 would fit in 32 bits but is still refused, so the count has
  // an upper limit. Salt and IV must have their exact length, and the data must be an array of
  // whole numbers from 0 to 255.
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
    // A fresh copy for each case, so that one change does not leak into the next.
    nlohmann::json j = base;
    c.modifier(j);
    auto lue = lireEnFlux(j.dump(2));
    ASSERT_EQ(lue.has_value(), c.iterations.has_value());
    if (lue) {
      EXPECT_EQ(lue->iterations, *c.iterations);
      EXPECT_EQ(lue->donnees, j["donnees"].get<std::vector<std::uint8_t>>());
    }
  }
  // Autres écritures du même objet : clés triées (donnees avant iterations, iv et sel, relu
  // une seconde fois), sans blancs, marque d'ordre d'octets en tête, clés échappées.
  const std::string texte = ecrireEnveloppe(exemple());
  const std::string trie = base.dump(-1);  // nlohmann::json range ses clés : donnees en premier
  // Confirms that the sorted text really puts the data first; otherwise the second pass would go
  // untested here.
  ASSERT_LT(trie.find("\"donnees\""), trie.find("\"sel\""));
  for (const std::string& autre :
       {trie, "\xEF\xBB\xBF" + texte, std::string(texte).replace(texte.find("\"iv\""), 4, "\"\\u0069v\"")}) {
    auto lue = lireEnFlux(autre);
    ASSERT_TRUE(lue) << autre.substr(0, 40);
    EXPECT_EQ(lue->donnees, exemple().donnees);
    EXPECT_EQ(lue->iv, exemple().iv);
  }
  // Replaces the first match in a copy of the text. The pattern must be present: if find returned
  // npos, replace would throw.
  const auto remplacer = [&](const std::string& de, const std::string& par) {
    std::string t = texte;
    return t.replace(t.find(de), de.size(), par);
  };
  // The doubled "iv" has twelve bytes, a valid length, so its size is not the reason for the
  // refusal. Cutting four characters removes the end of the closing lines, which lets the next
  // text add a comma after the last byte. The final text lacks just its closing brace.
  for (const std::string& refuse :
       {std::string(""), std::string("[1,2]"), std::string("42"), std::string("\"x\""), std::string("{"),
        std::string("{\"sel\":[1,2,"), std::string("null"), std::string("{} {}"), std::string("{}"), texte + " {}",
        remplacer("\"version\": 1", "\"iv\": [0,0,0,0,0,0,0,0,0,0,0,0]"),  // clé en double
        remplacer("\n    0,\n", "\n    00,\n"), remplacer("\n    0,\n", "\n    0,,\n"),
        texte.substr(0, texte.size() - 4) + ",]\n}", texte.substr(0, texte.size() - 1)}) {
    SCOPED_TRACE(refuse.substr(0, 60));
    EXPECT_FALSE(lireEnFlux(refuse));
  }
}

TEST(ChargeSauvegarde, TexteCompactDansLOrdreAvecLaTeteDuJournal) {
  const std::vector<TableExportee> tables = {{"consultations_prenatales", R"([{"id":"a"}])"},
                                             {"caisse_maternite", "[]"}};
  const std::string texte = texteCharge("com.orvane.natavia", "2026-01-02T03:04:05.006Z", {{"nomOrganisme", "É"}},
                                        tables, fiches::TeteJournal{3, std::string(64, 'c')});
  // rfind with position 0 looks at the start alone, so a result of 0 means "begins with". The
  // prefix fixes the order: application, date, structure, then the tables as listed, without
  // spaces and with É left unescaped.
  EXPECT_EQ(texte.rfind(R"({"application":"com.orvane.natavia","exporte_le":"2026-01-02T03:04:05.006Z",)"
                        R"("structure":{"nomOrganisme":"É"},"consultations_prenatales":[{"id":"a"}],)",
                        0),
            0u);
  auto relu = nlohmann::json::parse(texte);
  EXPECT_EQ(relu["tete_journal"]["total"], 3);
  EXPECT_EQ(relu["caisse_maternite"], nlohmann::json::array());
}

TEST(ChargeSauvegarde, ParcoursFicheAFicheVerifieChaqueFiche) {
  using nlohmann::json;
  struct Cas {
    const char* nom;
    json charge;
    std::optional<std::pair<std::size_t, std::size_t>> tablesLignes;
  };
  // A known table counts even when its list is empty, hence 2 tables and 2 records in the first
  // case. "comptes" is passed over without a callback. A structure alone is accepted with zero
  // tables, but a payload with neither a known table nor a structure object is refused, as is one
  // with a single record lacking a text id that is not empty.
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
    // Logs the callbacks in the order they arrive, so that the sequence can be compared, not just
    // the totals.
    std::vector<std::string> evenements;
    const RecepteurCharge recepteur{[&](const std::string& t) {
                                      evenements.push_back("table " + t);
                                      return true;
                                    },
                                    [&](const std::string& t, json f) {
                                      evenements.push_back(t + ":" + f["id"].get<std::string>());
                                      return true;
                                    },
                                    [&](json s) {
                                      evenements.push_back("structure " + s.dump());
                                      return true;
                                    }};
    std::istringstream texte(c.charge.dump());
    auto bilan = parcourirCharge(texte, recepteur);
    ASSERT_EQ(bilan.has_value(), c.tablesLignes.has_value());
    // A refused payload has no summary to inspect.
    if (!bilan) continue;
    EXPECT_EQ(bilan->tables(), c.tablesLignes->first);
    EXPECT_EQ(bilan->lignes(), c.tablesLignes->second);
    EXPECT_EQ(bilan->lignesParTable.count("comptes"), 0u);
    // Picks out the first case by its address. This works because c is a reference into cas; a
    // copy would have another address and skip the check.
    if (&c == &cas[0]) {
      // Dans l'ordre du texte (clés rangées par nlohmann::json), l'identité à la fin.
      EXPECT_EQ(evenements, (std::vector<std::string>{"table consultations_prenatales", "table soins_postnataux",
                                                      "soins_postnataux:x", "soins_postnataux:y",
                                                      "structure {\"nomOrganisme\":\"A\"}"}));
      EXPECT_EQ(detailsRestauration(*bilan), "tables=2;lignes=2");
    }
  }
  // Une table écrite deux fois compte pour sa dernière liste ; date de l'export reprise.
  std::istringstream doublon(
      R"({"exporte_le":"2026-01-02T03:04:05.006Z","caisse_maternite":[{"id":"a"}],"caisse_maternite":[]})");
  // Accepts whatever it is given, so a refusal in the checks that use it comes from the text
  // itself.
  const RecepteurCharge tout{[](const std::string&) { return true; }, [](const std::string&, json) { return true; },
                             [](json) { return true; }};
  auto bilan = parcourirCharge(doublon, tout);
  ASSERT_TRUE(bilan);
  // The first list held one record, the second none: the count is replaced, not added up.
  EXPECT_EQ(bilan->lignes(), 0u);
  EXPECT_EQ(bilan->exporteLe, "2026-01-02T03:04:05.006Z");
  // Texte suivi d'autre chose, trop imbriqué, ou refusé par le récepteur.
  for (const std::string& refuse : {std::string(R"({"structure":{}} x)"),
                                    R"({"structure":{"a":)" + std::string(70, '[') + std::string(70, ']') + "}}"}) {
    std::istringstream t(refuse);
    EXPECT_FALSE(parcourirCharge(t, tout)) << refuse.substr(0, 30);
  }
  std::istringstream texte(R"({"caisse_maternite":[{"id":"a"}]})");
  // One callback returning false is enough to make the whole walk fail.
  EXPECT_FALSE(
      parcourirCharge(texte, {tout.debutTable, [](const std::string&, json) { return false; }, tout.structure}));
  EXPECT_EQ(messageRestauration(2, 3), "Sauvegarde restaurée : 2 module(s), 3 fiche(s).");
  EXPECT_EQ(nomFichierSauvegarde(1700000000123), "nva-sauvegarde-1700000000123.orvane.json");
}

TEST(ChargeSauvegarde, ConfirmationNommeLaDateEtLesFiches) {
  const nlohmann::json resume = {{"exporteLe", "2026-03-05T23:30:00.000Z"},
                                 {"tables", 5},
                                 {"lignes", 60006},
                                 {"fichesLocales", 1200},
                                 {"modifieesApres", 0}};
  // Goes through appel, so the JSON arguments are covered too. The return type is deduced by
  // value, which copies the result out of the temporary response.
  const auto confirmation = [](const nlohmann::json& arguments) {
    return noyau::appel("confirmation_restauration", arguments)["resultat"];
  };
  // The offset moves the date as well as the time: 23:30 UTC on 5 March plus 60 minutes is 00:30
  // on 6 March.
  auto c = confirmation({{"resume", resume}, {"decalageMinutes", 60}});
  EXPECT_EQ(c["texte"],
            "Sauvegarde du 06/03/2026 à 00:30 : 60 006 fiche(s) dans 5 module(s). Elles remplaceront les 1 200 "
            "fiche(s) actuelles de ces modules sur cet appareil.");
  // The key is absent, not empty, when no record was modified after the backup.
  EXPECT_FALSE(c.contains("avertissement"));
  auto modifiee = resume;
  modifiee["modifieesApres"] = 4;
  EXPECT_EQ(confirmation({{"resume", modifiee}})["avertissement"],
            "Attention : 4 fiche(s) de cet appareil ont été modifiées après cette sauvegarde ; ces changements seront "
            "perdus.");
}

TEST(ChargeSauvegarde, PhraseDeSixUnitesUtf16AuMoins) {
  // Length is counted in UTF-16 units, neither bytes nor visible characters. Five "é" take ten
  // bytes in UTF-8 but five units, so they are refused; three emoji make six units and pass, while
  // two emoji and a letter make five. Spaces count, since the phrase is not trimmed.
  const std::pair<const char*, bool> cas[] = {
      {"abcde", false}, {"abcdef", true}, {"      ", true},
      {"ééééé", false}, {"éééééé", true}, {"😀😀😀", true},  // trois paires de substitution
      {"😀😀a", false},   {"", false},
  };
  for (const auto& [phrase, acceptee] : cas) EXPECT_EQ(phraseAcceptee(phrase), acceptee) << phrase;
}

}  // namespace
}  // namespace natavia::sauvegarde
