// Service de mise à jour côté hôte : arguments du client HTTP, lecture de sa sortie,
// programme lancé sans interpréteur, signature vérifiée sous les clés configurées ou
// compilées, procédure de publication, et refus du téléchargement avant tout réseau.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/csv/base64.h"
#include "core/mises_a_jour/cles.h"
#include "crypto/aleatoire.h"
#include "crypto/empreintes.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"
#include "host/mises_a_jour/curl.h"
#include "host/mises_a_jour/publication.h"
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
  ASSERT_TRUE(echo);
  EXPECT_EQ(echo->code, 0);
  EXPECT_EQ(echo->sortie, "a b;$(id)|&c");
  const auto long_ = executerProgramme("head", {"-c", "100000", "/dev/zero"}, 1000);
  ASSERT_TRUE(long_);
  EXPECT_EQ(long_->sortie.size(), 1000U);
  EXPECT_TRUE(long_->tronquee);
  const auto echec = executerProgramme("ls", {"/chemin/introuvable"}, 1000);
  ASSERT_TRUE(echec);
  EXPECT_NE(echec->code, 0);
  EXPECT_FALSE(echec->erreurs.empty());
  const auto absent = executerProgramme("natavia-programme-introuvable", {}, 1000);
  EXPECT_FALSE(absent);
  EXPECT_FALSE(absent.erreur().empty());
}

class CommandesMaj : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string modele = (fs::temp_directory_path() / "natavia-maj-XXXXXX").string();
    contexte_.dossiers.donnees = fs::path(mkdtemp(modele.data())) / "donnees";
    ASSERT_TRUE(ouvrirMagasin(contexte_).ok());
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

std::string lire(const fs::path& chemin) {
  std::ifstream entree(chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>());
}

void ecrire(const fs::path& chemin, const std::string& contenu) { std::ofstream(chemin, std::ios::binary) << contenu; }

// En-tête DER d'une clé privée Ed25519 PKCS#8 (RFC 8410), suivi des 32 octets de la graine :
// une clé d'une autre paire se tire à chaque essai, aucune n'est écrite ici.
constexpr const char* kEntetePkcs8Ed25519 = "\x30\x2e\x02\x01\x00\x30\x05\x06\x03\x2b\x65\x70\x04\x22\x04\x20";

// Ce programme d'essai porte la clé publique d'essai comme natavia porte celles du dépôt ;
// la procédure de publication signe avec sa clé privée. Ni option ni variable d'environnement.
TEST_F(CommandesMaj, ManifesteDeLaProcedureDePublicationAccepteParLesClesDuProgramme) {
  unsetenv("NATAVIA_CLES_MAJ");
  configurerMisesAJour(contexte_.maj, std::nullopt, std::nullopt);
  ASSERT_EQ(contexte_.maj.cles.size(), 1U);
  EXPECT_EQ(executerCommande(contexte_, "configuration_maj", json::object()).valeur()["nombreCles"], 1);

  const fs::path dossier = contexte_.dossiers.donnees.parent_path();
  const std::string installeur = "MZ" + std::string(4094, 'x');
  ecrire(dossier / "natavia-2.2.0-setup.exe", installeur);
  const json modele = {{"ok", true},
                       {"latest_version", "2.2.0"},
                       {"statut_certification", "CERTIFIEE_100_POURCENT"},
                       {"slug", "natavia"},
                       {"version_code", 220},
                       {"platform", "windows"},
                       {"download_url", "https://www.orvane.com/telechargements/natavia-2.2.0-setup.exe"}};
  ecrire(dossier / "modele.json", modele.dump());
  ASSERT_EQ(signerManifesteEnLigneDeCommande({"signer-manifeste", NATAVIA_CLE_ESSAI, (dossier / "modele.json").string(),
                                              (dossier / "manifeste.json").string(),
                                              (dossier / "natavia-2.2.0-setup.exe").string()}),
            0);
  json signe = json::parse(lire(dossier / "manifeste.json"));
  EXPECT_EQ(signe["sha256_binaire"], *natavia::crypto::sha256Hex(installeur));
  EXPECT_EQ(signe["size_bytes"], installeur.size());
  EXPECT_EQ(controler(signe)["valide"], true);
  signe["latest_version"] = "2.2.1";
  EXPECT_EQ(controler(signe)["raison"], "Signature numérique Ed25519 refusée par votre application.");

  // Une clé d'une autre paire, ou qui n'est pas une clé privée Ed25519 : rien n'est signé.
  const auto graine = natavia::crypto::octetsAleatoires(32);
  ASSERT_TRUE(graine);
  const std::string autreCle =
      "-----BEGIN PRIVATE KEY-----\n" +
      natavia::csv::versBase64(std::string(kEntetePkcs8Ed25519, 16) + std::string(graine->begin(), graine->end())) +
      "\n-----END PRIVATE KEY-----\n";
  EXPECT_EQ(signerManifeste(modele, autreCle, dossier / "natavia-2.2.0-setup.exe").erreur(),
            "Cette clé ne correspond à aucune clé publique compilée dans ce programme : les applications refuseraient "
            "le manifeste.");
  EXPECT_EQ(
      signerManifeste(modele, lire(NATAVIA_SOURCES "/host/mises_a_jour/cles_publication.pem"), std::nullopt).erreur(),
      "Clé privée Ed25519 illisible : attendu le PEM non chiffré d'« openssl genpkey -algorithm ed25519 ».");
  EXPECT_EQ(signerManifeste(modele, lire(NATAVIA_CLE_ESSAI), std::nullopt).erreur(),
            "Manifeste refusé par l'application : Empreinte de sécurité SHA-256 absente ou invalide.");
}

TEST(MisesAJourHote, LeDepotLivreUneClePubliqueEd25519) {
  EXPECT_EQ(natavia::maj::clesPubliquesPem(lire(NATAVIA_SOURCES "/host/mises_a_jour/cles_publication.pem")).size(), 1U);
}

TEST_F(CommandesMaj, TelechargementRefuseAvantToutReseau) {
  contexte_.maj.cles = {kCle};
  // Le droit passe d'abord : les refus de l'adresse et de l'empreinte sont ceux d'un Propriétaire.
  ASSERT_TRUE(contexte_.magasin->ecrireDocument(
      "comptes", {{"id", "id-p"}, {"identifiant", "p"}, {"role", "proprietaire"}, {"actif", true}}));
  contexte_.session.ouvrir("id-p");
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
  contexte_.session.fermer();
  EXPECT_EQ(telecharger("https://www.orvane.com/setup.exe", " " + std::string(64, 'A')).echec().genre,
            natavia::Genre::Verrouille);
  EXPECT_FALSE(fs::exists(contexte_.dossiers.donnees.parent_path() / "updates"));
  EXPECT_EQ(
      executerCommande(contexte_, "verifier_manifeste_maj_http", {{"url", "https://pirate.net/wp-json/x"}}).erreur(),
      "Destination manifeste non autorisée (UNI-33).");
}

}  // namespace
