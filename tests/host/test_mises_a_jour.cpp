// Service de mise à jour côté hôte : arguments du client HTTP, lecture de sa sortie,
// programme lancé sans interpréteur, signature vérifiée sous les clés configurées, et
// refus du téléchargement avant tout réseau.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"
#include "host/mises_a_jour/curl.h"
#include "host/plateforme.h"
#include "host/pont/commandes.h"

namespace fs = std::filesystem;
using namespace natavia::hote;

namespace {

// Clé d'essai (openssl genpkey -algorithm ed25519) et signature de "natavia|2.2.0|220|a…a".
const char* kCle = "0zdu7_KrNdcPUkK5h7hVSJcU4YbBnn__45A9uqf3yxY";
const char* kSignature = "8KOL1F2EolAkwfUMZ1j7g8Y3fEv5cw50mFC20a5lzIKNurW68h6zUYPoUW0PgJWYzNKeXaOyDiAAQQxBajk3BA";
const char* kAutreCle = "11qYAYKxCrfVS_7TyWQHOg7hcvPapiMlrwIaaPcHURo";  // clé du premier vecteur d'Ed25519

json manifeste() {
  return {{"ok", true},
          {"latest_version", "2.2.0"},
          {"statut_certification", "CERTIFIEE_100_POURCENT"},
          {"sha256_binaire", std::string(64, 'a')},
          {"signature_ed25519_v2", kSignature},
          {"slug", "natavia"},
          {"version_code", 220}};
}

TEST(MisesAJourHote, ArgumentsDuClientHttp) {
  const auto m = argumentsCurlManifeste("https://www.orvane.com/wp-json/orvane/v2/update/manifest");
  const std::vector<std::string> debut = {"--silent",
                                          "--show-error",
                                          "--location",
                                          "--max-time",
                                          "12",
                                          "--user-agent",
                                          "ORVANE-App/2.1",
                                          "-H",
                                          "Accept: application/json",
                                          "-w",
                                          "\n%{http_code}"};
  EXPECT_TRUE(std::equal(debut.begin(), debut.end(), m.begin()));
  EXPECT_EQ(m.back(), "https://www.orvane.com/wp-json/orvane/v2/update/manifest");
  const auto i = argumentsCurlInstalleur("/tmp/x.exe.telechargement", "https://www.orvane.com/x.exe");
  EXPECT_EQ(i[0], "--fail");
  EXPECT_EQ(i[9], "/tmp/x.exe.telechargement");
  for (const auto& liste : {m, i}) {
    EXPECT_NE(std::find(liste.begin(), liste.end(), "--proto-redir"), liste.end());
    EXPECT_EQ(*(std::find(liste.begin(), liste.end(), "--proto-redir") + 1), "=https");
  }
}

TEST(MisesAJourHote, LectureDeLaSortieDuManifeste) {
  struct Cas {
    std::string sortie;
    int status;
    std::string corps;
  };
  for (const Cas& c : {Cas{"{\"ok\":true}\n200", 200, "{\"ok\":true}"}, Cas{" corps \n 404 ", 404, "corps"},
                       Cas{"sans saut", 0, "sans saut"}, Cas{"x\n99999", 0, "x"}, Cas{"x\nabc", 0, "x"},
                       Cas{"a\nb\n200", 200, "a\nb"}, Cas{"\xff\n200", 200, "\xEF\xBF\xBD"}}) {
    const auto r = lireSortieManifeste(c.sortie);
    EXPECT_EQ(r.status, c.status) << c.sortie;
    EXPECT_EQ(r.corps, c.corps) << c.sortie;
  }
}

TEST(MisesAJourHote, ProgrammeSansInterpreteurSortiesBornees) {
  const auto echo = executerProgramme("printf", {"%s|%s", "a b;$(id)", "&c"}, 1000);
  ASSERT_TRUE(echo.sortie);
  EXPECT_EQ(echo.sortie->code, 0);
  EXPECT_EQ(echo.sortie->sortie, "a b;$(id)|&c");
  const auto long_ = executerProgramme("head", {"-c", "100000", "/dev/zero"}, 1000);
  ASSERT_TRUE(long_.sortie);
  EXPECT_EQ(long_.sortie->sortie.size(), 1000U);
  EXPECT_TRUE(long_.sortie->tronquee);
  const auto echec = executerProgramme("ls", {"/chemin/introuvable"}, 1000);
  ASSERT_TRUE(echec.sortie);
  EXPECT_NE(echec.sortie->code, 0);
  EXPECT_FALSE(echec.sortie->erreurs.empty());
  const auto absent = executerProgramme("natavia-programme-introuvable", {}, 1000);
  EXPECT_FALSE(absent.sortie);
  EXPECT_FALSE(absent.erreur.empty());
}

class CommandesMaj : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string modele = (fs::temp_directory_path() / "natavia-maj-XXXXXX").string();
    contexte_.dossiers.donnees = fs::path(mkdtemp(modele.data())) / "donnees";
    ASSERT_EQ(ouvrirMagasin(contexte_), std::nullopt);
    contexte_.maj.site = "orvane.com";
  }
  void TearDown() override { fs::remove_all(contexte_.dossiers.donnees.parent_path()); }

  json controler(const json& m) {
    auto r = executerCommande(contexte_, "controler_manifeste_maj", {{"manifeste", m}});
    EXPECT_TRUE(r.ok()) << r.erreur();
    return *r;
  }

  Contexte contexte_;
};

TEST_F(CommandesMaj, SansCleConfigureeToutManifesteEstRefuse) {
  const json r = controler(manifeste());
  EXPECT_EQ(r["valide"], false);
  EXPECT_EQ(r["raison"],
            "Signature numérique Ed25519 refusée par votre application : aucune clé de vérification de l'éditeur "
            "n'est configurée.");
}

TEST_F(CommandesMaj, SignatureVerifieeSousUneDesClesEtTexteSigneProtege) {
  contexte_.maj.cles = {"illisible", kAutreCle};
  EXPECT_EQ(controler(manifeste())["raison"], "Signature numérique Ed25519 refusée par votre application.");
  contexte_.maj.cles.push_back(kCle);
  EXPECT_EQ(controler(manifeste())["valide"], true);
  for (const auto& [cle, valeur] : {std::pair<const char*, json>{"latest_version", "2.2.1"},
                                    {"version_code", 221},
                                    {"slug", "autre"},
                                    {"sha256_binaire", std::string(64, 'b')}}) {
    json m = manifeste();
    m[cle] = valeur;
    EXPECT_EQ(controler(m)["raison"], "Signature numérique Ed25519 refusée par votre application.") << cle;
  }
}

TEST_F(CommandesMaj, TelechargementRefuseAvantToutReseau) {
  contexte_.maj.cles = {kCle};
  const std::string empreinte(64, 'a');
  const auto telecharger = [&](const std::string& url, const std::string& sha) {
    return executerCommande(contexte_, "telecharger_et_lancer_maj_exe",
                            {{"url", url}, {"nomFichier", "setup.exe"}, {"sha256Attendu", sha}});
  };
  EXPECT_EQ(telecharger("http://www.orvane.com/setup.exe", empreinte).erreur(),
            "Destination de téléchargement non autorisée (UNI-33).");
  EXPECT_EQ(telecharger("https://www.orvane.com/setup.exe", std::string(63, 'a')).erreur(),
            "Empreinte SHA-256 attendue invalide.");
  EXPECT_EQ(telecharger("https://www.orvane.com/setup.exe", empreinte).erreur(),
            "Empreinte absente de tout manifeste vérifié : téléchargement refusé.");
  EXPECT_EQ(controler(manifeste())["valide"], true);
  // Empreinte vérifiée, mais aucune session : rien n'est téléchargé.
  EXPECT_EQ(telecharger("https://www.orvane.com/setup.exe", " " + std::string(64, 'A')).echec().genre,
            natavia::Genre::Verrouille);
  EXPECT_FALSE(fs::exists(contexte_.dossiers.donnees.parent_path() / "updates"));
  EXPECT_EQ(
      executerCommande(contexte_, "verifier_manifeste_maj_http", {{"url", "https://pirate.net/wp-json/x"}}).erreur(),
      "Destination manifeste non autorisée (UNI-33).");
}

}  // namespace
