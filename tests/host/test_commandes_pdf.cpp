/*
 * Checks that a set of document options becomes a PDF, returned as Base64 or written under the
 * application's documents folder, and that file names and failed writes are handled as expected.
 * The tests call executerCommande, nomFichierPdf and enregistrerOctets on a context where just the
 * documents folder is set: no store is opened and no session is needed. Each test begins with that
 * folder absent, so the folders it needs are created along the way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/csv/base64.h"
#include "host/contexte.h"
#include "host/documents/commandes_pdf.h"
#include "host/fichiers/enregistrement.h"
#include "host/pont/commandes.h"

namespace fs = std::filesystem;
using namespace natavia::hote;

namespace {

struct CommandesPdf : ::testing::Test {
  void SetUp() override {
    // Un dossier par essai : ctest les lance en parallèle, chacun dans son processus.
    const auto* essai = ::testing::UnitTest::GetInstance()->current_test_info();
    contexte.dossiers.documents = fs::temp_directory_path() / (std::string("natavia-pdf-") + essai->name());
    // The directory name is fixed for a given test, so an interrupted run may have left files that
    // would distort the checks.
    fs::remove_all(contexte.dossiers.documents);
  }
  void TearDown() override { fs::remove_all(contexte.dossiers.documents); }
  Contexte contexte;
  const json options = {{"titre", "Opération caisse"},
                        {"dateDocument", "01/12/2026"},
                        {"entetes", {"N°", "Montant"}},
                        {"lignes", {{"1", "45 000 FCFA"}}},
                        {"signable", true}};
};

TEST_F(CommandesPdf, GenererRendLePdfEnBase64) {
  const auto r = executerCommande(contexte, "generer_pdf", {{"options", options}});
  ASSERT_TRUE(r.ok()) << r.erreur();
  const auto octets = natavia::csv::decoderBase64(r->get<std::string>());
  ASSERT_TRUE(octets);
  EXPECT_EQ(octets->rfind("%PDF-1.7", 0), 0u);
  // Options given as text instead of an object are refused.
  EXPECT_FALSE(executerCommande(contexte, "generer_pdf", {{"options", "texte"}}).ok());
}

TEST_F(CommandesPdf, EnregistrerSousLeDossierDeLApplicationAvecExtension) {
  struct Cas {
    const char* nom;
    const char* fichier;
  };
  // A missing extension is added, and one in capitals is kept without a second. In the last name
  // the leading dots disappear, and each slash and the é become an underscore: ../../évasion gives
  // _..__vasion.pdf, a plain file name that cannot climb out of the folder.
  const Cas cas[] = {{"module5-portrait-1764547200000", "module5-portrait-1764547200000.pdf"},
                     {"Synthese-nva-portrait.PDF", "Synthese-nva-portrait.PDF"},
                     {"../../évasion", "_..__vasion.pdf"}};
  for (const auto& c : cas) {
    const auto r = executerCommande(contexte, "enregistrer_pdf",
                                    {{"options", options}, {"nomFichier", c.nom}, {"ouvrirApres", false}});
    ASSERT_TRUE(r.ok()) << r.erreur();
    const fs::path chemin = r->get<std::string>();
    EXPECT_EQ(chemin.parent_path(), contexte.dossiers.documents / "ORVANE Natavia") << c.nom;
    EXPECT_EQ(chemin.filename(), c.fichier);
    std::ifstream f(chemin, std::ios::binary);
    // Eight bytes, the exact length of the %PDF-1.7 header.
    std::string debut(8, '\0');
    f.read(debut.data(), 8);
    EXPECT_EQ(debut, "%PDF-1.7") << c.nom;
  }
  EXPECT_EQ(nomFichierPdf("a.pdf"), "a.pdf");
  EXPECT_EQ(nomFichierPdf("a"), "a.pdf");
  // The last extension alone counts: .txt is not .pdf, so .pdf is added after it.
  EXPECT_EQ(nomFichierPdf("a.pdf.txt"), "a.pdf.txt.pdf");
}

// Un échec ne laisse ni fichier partiel ni ancien fichier abîmé.
TEST_F(CommandesPdf, EchecDEcritureSansFichierAMoitieEcrit) {
  const fs::path dossier = contexte.dossiers.documents / "ORVANE Natavia";
  fs::create_directories(dossier / "registre.pdf");  // un dossier occupe la place du fichier
  const auto r = executerCommande(contexte, "enregistrer_pdf",
                                  {{"options", options}, {"nomFichier", "registre"}, {"ouvrirApres", false}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.erreur().rfind("Écriture fichier impossible : ", 0), 0u) << r.erreur();
  // The directory in the way must survive the failure, and the temporary .partiel file must not
  // remain.
  EXPECT_TRUE(fs::is_directory(dossier / "registre.pdf"));
  EXPECT_FALSE(fs::exists(dossier / "registre.pdf.partiel"));

  std::ofstream(dossier / "ancien.csv") << "ancien";
  const auto remplace = enregistrerOctets(contexte.dossiers.documents, "ORVANE Natavia", "ancien.csv", "neuf", false);
  ASSERT_EQ(remplace.erreur(), "");
  std::ifstream lu(*remplace);
  std::string contenu;
  // Reading stops at the first blank, which is enough here because the expected content is one
  // word.
  lu >> contenu;
  EXPECT_EQ(contenu, "neuf");
  EXPECT_FALSE(fs::exists(dossier / "ancien.csv.partiel"));
}

}  // namespace
