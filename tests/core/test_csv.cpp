/*
 * Exercises CSV export and import, and the base64 encoder beside them. Records held as JSON become
 * text through texteExport, and lireImport turns such text back into new records, using the module
 * definition for the columns and a fixed clock for the automatic values. The round-trip tests feed
 * the output of the first straight into the second, so a change to quoting or to the column labels
 * has to hold on both sides. A refused import comes back with ok set to false and a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/csv/base64.h"
#include "core/csv/csv.h"
#include "core/modules/modules.h"

namespace {

using namespace natavia::csv;
using json = nlohmann::json;

const natavia::modules::DefinitionModule& module1() { return *natavia::modules::trouverModuleParId("module1"); }
// Fixed so that automatic values can be predicted: an empty date becomes 02/12/2026, and the
// generated code CON-2026-4821 ends with the last four digits of the millisecond count.
const natavia::modules::Maintenant kMaintenant{1764672004821LL, 2026, 12, 2};

const std::string kBom = "\xEF\xBB\xBF";
const std::string kEnteteModule1 =
    "N° dossier CPN;Date visite;Nom de la gestante;Tél. WhatsApp;Visite CPN;Terme (SA);Tarif CPN;Montant réglé;"
    "Reste à régler;Statut;Constantes TA, poids, TPI";

TEST(CelluleCsv, GuillemetsSeulementQuandIlLeFaut) {
  // A cell is quoted when it holds the separator, a quote or either line break character. A comma
  // needs no quoting because the export separates with semicolons. Inner quotes are doubled.
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"simple", "simple"},
      {"TA 11/7; poids 62", "\"TA 11/7; poids 62\""},
      {"dit \"oui\"", "\"dit \"\"oui\"\"\""},
      {"ligne1\nligne2", "\"ligne1\nligne2\""},
      {"a\rb", "\"a\rb\""},
      {"<b>, virgule", "<b>, virgule"},
      {"", ""},
  };
  for (const auto& [valeur, attendu] : cas) EXPECT_EQ(celluleCsv(valeur), attendu) << valeur;
}

TEST(ExportCsv, BomLibellesValeursBrutesEtCrLf) {
  // Stored values go out as they are: 5000.5 keeps its point and the balance stays blank, not
  // computed. The second record has one field but still fills eleven cells, hence its ten
  // semicolons.
  const json fiches = json::array({
      {{"id", "x"},
       {"code_cpn", "CPN-1"},
       {"date_cpn", "28/11/2026"},
       {"patiente_nom", "Awa \"Mama\" Diallo"},
       {"terme_semaines", 20},
       {"montant_attendu", 5000.5},
       {"observations", "TA 11/7; poids 62"}},
      {{"code_cpn", "CPN-2"}},
  });
  const std::string texte = texteExport(module1(), fiches);
  const std::string attendu = kBom + kEnteteModule1 + "\r\n" +
                              "CPN-1;28/11/2026;\"Awa \"\"Mama\"\" Diallo\";;;20;5000.5;;;;\"TA 11/7; poids 62\"\r\n" +
                              "CPN-2;;;;;;;;;;\r\n";
  EXPECT_EQ(texte, attendu);
  EXPECT_EQ(nomFichierExport("module1", "01/12/2026"), "module1-01-12-2026.csv");
}

TEST(DecoupageCsv, GuillemetsSeparateursEtBlancs) {
  struct Cas {
    std::string ligne;
    char separateur;
    std::vector<std::string> cellules;
  };
  // Blanks around a cell are trimmed, a trailing separator adds an empty last cell, and an empty
  // line gives one empty cell, not zero cells.
  const std::vector<Cas> cas = {
      {"a;\"b;c\";d", ';', {"a", "b;c", "d"}},
      {"\"x \"\"y\"\"\"", ';', {"x \"y\""}},
      {" a ; b ", ';', {"a", "b"}},
      {"a,b", ',', {"a", "b"}},
      {"a;", ';', {"a", ""}},
      {"", ';', {""}},
  };
  for (const auto& c : cas) EXPECT_EQ(decouperLigne(c.ligne, c.separateur), c.cellules) << c.ligne;
}

TEST(ImportCsv, UnExportRevientEnFichesNeuves) {
  const json fiches = json::array({
      {{"id", "x"},
       {"code_cpn", "CPN-1"},
       {"date_cpn", "28/11/2026"},
       {"patiente_nom", "Awa"},
       {"montant_attendu", 5000},
       {"montant_verse", 2000},
       {"statut", "Proche terme"},
       {"observations", "a;\"b\""}},
  });
  const LectureImport lecture = lireImport(module1(), texteExport(module1(), fiches), kMaintenant);
  ASSERT_TRUE(lecture.ok) << lecture.message;
  ASSERT_EQ(lecture.fiches.size(), 1u);
  const json& f = lecture.fiches[0];
  EXPECT_FALSE(f.contains("id"));
  EXPECT_EQ(f["est_exemple"], false);
  EXPECT_EQ(f["code_cpn"], "CPN-1");
  EXPECT_EQ(f["observations"], "a;\"b\"");
  EXPECT_EQ(f["montant_attendu"], 5000);
  // A blank number cell is read as 0, while the balance, absent from the source record, is worked
  // out on import: 5000 - 2000 = 3000.
  EXPECT_EQ(f["terme_semaines"], 0);
  EXPECT_EQ(f["reste_a_payer"], 3000);
}

// Une observation sur plusieurs lignes revient en une seule fiche, colonnes en place.
TEST(ImportCsv, CellulesSurPlusieursLignes) {
  // Line breaks inside quotes belong to the cell. Splitting the text into lines before following
  // the quotes would cut the first record and shift the second.
  const json fiches = json::array({
      {{"code_cpn", "CPN-1"},
       {"patiente_nom", "Awa"},
       {"statut", "Proche terme"},
       {"observations", "TA 11/7\r\nPoids 62 kg\n\n« suivi »"}},
      {{"code_cpn", "CPN-2"}, {"patiente_nom", "Fatou"}, {"observations", "RAS"}},
  });
  const LectureImport lecture = lireImport(module1(), texteExport(module1(), fiches), kMaintenant);
  ASSERT_TRUE(lecture.ok) << lecture.message;
  ASSERT_EQ(lecture.fiches.size(), 2u);
  EXPECT_EQ(lecture.fiches[0]["observations"], "TA 11/7\r\nPoids 62 kg\n\n« suivi »");
  EXPECT_EQ(lecture.fiches[0]["statut"], "Proche terme");
  EXPECT_EQ(lecture.fiches[1]["code_cpn"], "CPN-2");
  EXPECT_EQ(lecture.fiches[1]["observations"], "RAS");
}

TEST(ImportCsv, ClesVirgulesNombresSouplesEtValeursAuto) {
  // The comma is recognised as separator here, and headers match by key in either case or by
  // label. The unknown column and the blank line are skipped, "5 000,50" reads as 5000.5 and "abc"
  // as 0.
  const std::string texte =
      "\r\nCODE_CPN,Date visite,montant_attendu,MONTANT_VERSE,colonne inconnue\r\n"
      ",,\"5 000,50\",abc,zzz\n"
      "   \n"
      "CPN-9,01/01/2026,1000\n";
  const LectureImport lecture = lireImport(module1(), texte, kMaintenant);
  ASSERT_TRUE(lecture.ok) << lecture.message;
  ASSERT_EQ(lecture.fiches.size(), 2u);
  EXPECT_EQ(lecture.fiches[0]["code_cpn"], "CON-2026-4821");
  EXPECT_EQ(lecture.fiches[0]["date_cpn"], "02/12/2026");
  EXPECT_EQ(lecture.fiches[0]["montant_attendu"], 5000.5);
  EXPECT_EQ(lecture.fiches[0]["montant_verse"], 0);
  EXPECT_EQ(lecture.fiches[0]["reste_a_payer"], 5000.5);
  EXPECT_EQ(lecture.fiches[1]["code_cpn"], "CPN-9");
  EXPECT_EQ(lecture.fiches[1]["date_cpn"], "01/01/2026");
  // The last row stops after three cells, so this key is left out, unlike the unreadable "abc"
  // above, which gives 0.
  EXPECT_FALSE(lecture.fiches[1].contains("montant_verse"));
}

TEST(ImportCsv, FichiersSansDonneesOuIllisibles) {
  struct Cas {
    std::string texte;
    std::string message;
  };
  // The explicit length of 16 keeps the NUL byte inside the string; without it the text would end
  // after "CPN".
  const std::vector<Cas> cas = {
      {kBom + kEnteteModule1 + "\r\n", kMessageSansDonnees},
      {"", kMessageSansDonnees},
      {"%PDF-1.7\n\xff\xfe\x01 binaire\n", kMessageIllisible},
      {std::string("code_cpn\nCPN\0-1\n", 16), kMessageIllisible},
      {"prix;quantite\n1;2\n", kMessageIllisible},
  };
  for (const auto& c : cas) {
    const LectureImport lecture = lireImport(module1(), c.texte, kMaintenant);
    EXPECT_FALSE(lecture.ok);
    EXPECT_EQ(lecture.message, c.message);
  }
}

TEST(Base64, AlphabetStandardEtRemplissage) {
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xEF\xBB\xBF", "77u/"},
  };
  for (const auto& [octets, attendu] : cas) EXPECT_EQ(versBase64(octets), attendu);
}

}  // namespace
