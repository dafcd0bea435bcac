#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "core/csv/base64.h"
#include "host/fichiers/enregistrement.h"
#include "host/fichiers/liens.h"
#include "host/fichiers/nom_fichier.h"

namespace fs = std::filesystem;
using namespace natavia::hote;

// fsync est enveloppé à l'édition des liens de ces tests (-Wl,--wrap=fsync) : chaque appel
// note le fichier visé avant d'être fait.
namespace {
std::mutex verrouFsync;
std::vector<std::string> fsyncsVus;
}  // namespace

extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd) {
  char lien[64];
  std::snprintf(lien, sizeof lien, "/proc/self/fd/%d", fd);
  std::error_code erreur;
  const std::string cible = fs::read_symlink(lien, erreur).string();
  {
    std::lock_guard garde(verrouFsync);
    fsyncsVus.push_back(cible);
  }
  return __real_fsync(fd);
}

TEST(Base64, DecodeLeTexteToleranceComprise) {
  struct Cas {
    const char* entree;
    const char* attendu;
  };
  const Cas cas[] = {
      {"SGVsbG8=", "Hello"},
      {"SGVsbG8", "Hello"},         // remplissage facultatif
      {"SGVs\r\nbG8=\n", "Hello"},  // coupures de lignes ignorées
      {" S G V s b G 8 = ", "Hello"},
      {"SGVsbG8=ignoré", "Hello"},  // tout s'arrête au premier "="
      {"", ""},
      {"QQ", "A"},  // bits restants ignorés
  };
  for (const auto& c : cas) {
    const auto octets = natavia::csv::decoderBase64(c.entree);
    ASSERT_TRUE(octets.has_value()) << c.entree;
    EXPECT_EQ(*octets, c.attendu) << c.entree;
  }
  for (const char* invalide : {"SGVs-bG8", "SGVs_bG8", "SGV\xC3\xA9"})
    EXPECT_FALSE(natavia::csv::decoderBase64(invalide)) << invalide;
}

TEST(NomFichier, NettoieSelonLaRegleDeLHote) {
  struct Cas {
    const char* entree;
    const char* attendu;
  };
  const Cas cas[] = {
      {"Fiche été/2024?.pdf", "Fiche _t__2024_.pdf"},
      {"...", "document-orvane.pdf"},
      {"   ", "document-orvane.pdf"},
      {"", "document-orvane.pdf"},
      {" ..rapport.csv.. ", "rapport.csv"},
      {"a:b\\c*d\"e", "a_b_c_d_e"},
      {"..\\..\\etc", "_.._etc"},
      // Noms que Windows réserve à ses périphériques, quelle que soit l'extension ou la casse.
      {"CON", "_CON"},
      {"NUL.pdf", "_NUL.pdf"},
      {"com1", "_com1"},
      {"LPT1.csv", "_LPT1.csv"},
      {"Aux.tar.gz", "_Aux.tar.gz"},
      {"prn .txt", "_prn .txt"},
      {"CONSOLE.pdf", "CONSOLE.pdf"},
      {"COM10.pdf", "COM10.pdf"},
      {"registre-CON.pdf", "registre-CON.pdf"},
  };
  for (const auto& c : cas) EXPECT_EQ(nettoyerNom(c.entree, "document-orvane.pdf"), c.attendu) << c.entree;
  EXPECT_EQ(nettoyerNom("", "ORVANE"), "ORVANE");
}

class EnregistrementFichier : public ::testing::Test {
 protected:
  void SetUp() override {
    documents = fs::temp_directory_path() / ("natavia-fichiers-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(documents);
  }
  void TearDown() override { fs::remove_all(documents); }
  static std::string lire(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  fs::path documents;
};

TEST_F(EnregistrementFichier, EcritPuisRemplaceSousLeDossierDeLApplication) {
  auto premier = enregistrerFichier(documents, "ORVANE Natavia", "registre.csv", "dW4=", false);
  ASSERT_EQ(premier.erreur(), "");
  EXPECT_EQ(*premier, documents / "ORVANE Natavia" / "registre.csv");
  auto second = enregistrerFichier(documents, "ORVANE Natavia", "registre.csv", "ZGV1eA==", false);
  ASSERT_EQ(second.erreur(), "");
  EXPECT_EQ(lire(*second), "deux");
  EXPECT_EQ(std::distance(fs::directory_iterator(documents / "ORVANE Natavia"), fs::directory_iterator()), 1);
}

// Une coupure de courant juste après « enregistré » ne laisse pas de fichier vide : le
// contenu est synchronisé sous son nom provisoire, puis le dossier après le renommage.
TEST_F(EnregistrementFichier, ContenuPuisRenommageMisSurLeDisqueAvantLeSucces) {
  {
    std::lock_guard garde(verrouFsync);
    fsyncsVus.clear();
  }
  auto r = enregistrerFichier(documents, "ORVANE Natavia", "nva-sauvegarde-1.orvane.json", "dW4=", false);
  ASSERT_EQ(r.erreur(), "");
  const std::string dossier = (documents / "ORVANE Natavia").string();
  std::lock_guard garde(verrouFsync);
  EXPECT_EQ(fsyncsVus, (std::vector<std::string>{dossier + "/nva-sauvegarde-1.orvane.json.partiel", dossier}));
}

TEST_F(EnregistrementFichier, Base64InvalideNeCreeRien) {
  auto r = enregistrerFichier(documents, "ORVANE Natavia", "x.pdf", "@@@", false);
  EXPECT_EQ(r.erreur(), "Caractère base64 invalide");
  EXPECT_FALSE(fs::exists(documents));
}

TEST_F(EnregistrementFichier, NomsVidesPrennentLeurRepli) {
  auto r = enregistrerFichier(documents, "", "...", "", false);
  ASSERT_EQ(r.erreur(), "");
  EXPECT_EQ(*r, documents / "ORVANE" / "document-orvane.pdf");
}

TEST_F(EnregistrementFichier, DossierImpossibleDonneLeMessage) {
  fs::create_directories(documents);
  std::ofstream(documents / "ORVANE") << "un fichier à la place du dossier";
  auto r = enregistrerFichier(documents, "ORVANE", "a.txt", "", false);
  EXPECT_EQ(r.erreur(), "Création dossier impossible : " + (documents / "ORVANE").string());
  EXPECT_EQ(r.echec().genre, natavia::Genre::Disque);
  EXPECT_FALSE(r.echec().cause.empty());
}

TEST(Liens, SeulesLesAdressesAutoriseesPassent) {
  struct Cas {
    const char* adresse;
    bool autorisee;
  };
  const Cas cas[] = {
      {"https://wa.me/22500000000?text=Bonjour", true},
      {"https://wa.me/", true},
      {"https://www.orvane.com/aide", true},
      {"https://wa.me", false},  // sans la barre finale
      {"http://wa.me/225", false},
      {"HTTPS://WA.ME/225", false},
      {"https://wa.me.exemple.net/", false},
      {"https://orvane.com/", false},  // l'hôte du site porte « www. »
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (const auto& c : cas) EXPECT_EQ(estAdresseAutorisee(c.adresse), c.autorisee) << c.adresse;
  EXPECT_EQ(ouvrirAdresseExterne("http://wa.me/1").echec().genre, natavia::Genre::ArgumentInvalide);
}
