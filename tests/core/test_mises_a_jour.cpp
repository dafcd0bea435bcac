// Mises à jour : versions, adresses autorisées, contrôles du manifeste, bilan montré,
// rappel de 30 jours et accueil d'une nouvelle version.
#include <gtest/gtest.h>

#include <string>

#include "core/mises_a_jour/cles.h"
#include "core/mises_a_jour/manifeste.h"
#include "core/mises_a_jour/nouveautes.h"
#include "core/mises_a_jour/rappel.h"
#include "core/mises_a_jour/versions.h"

namespace {

using namespace natavia::maj;
using json = nlohmann::json;

const std::string kEmpreinte(64, 'a');
// 64 octets 0xFF : en Base64 URL des « _ », que l'alphabet standard écrit « / ».
const std::string kSignatureUrl = std::string(85, '_') + "w";
const std::string kSignatureStandard = std::string(85, '/') + "w";

json manifeste() {
  return {{"ok", true},
          {"latest_version", "2.2.0"},
          {"statut_certification", "CERTIFIEE_100_POURCENT"},
          {"sha256_binaire", " " + std::string(64, 'A') + " "},
          {"signature_ed25519_v2", kSignatureUrl},
          {"slug", "natavia"},
          {"version_code", 220},
          {"platform", "windows"},
          {"download_url", "https://www.orvane.com/telechargements/natavia-2.2.0-setup.exe"}};
}

TEST(MisesAJour, ComparaisonDesVersions) {
  struct Cas {
    const char* a;
    const char* b;
    int attendu;
  };
  for (const Cas& c :
       {Cas{"v2.10.0", "2.9.9", 1}, Cas{"2.1", "2.1.0", 0}, Cas{"2.1.0", "2.2.0", -1}, Cas{"2.1.0-beta", "2.1.0", 0},
        Cas{"abc", "2.1.0", -1}, Cas{"V3", "2.99.99", 1}, Cas{"99999999999999999999.0", "1", 1}})
    EXPECT_EQ(comparerVersions(c.a, c.b), c.attendu) << c.a << " / " << c.b;
}

TEST(MisesAJour, SlugEtAdressesDuManifeste) {
  EXPECT_EQ(slugProduit("com.orvane.natavia", "com.orvane."), "natavia");
  EXPECT_EQ(slugProduit("COM.Orvane.Nata  Via!", "com.orvane."), "nata-via-");
  const auto adresses = adressesManifeste("orvane.com", "natavia", "2.1.0");
  ASSERT_EQ(adresses.size(), 2U);
  EXPECT_EQ(adresses[0],
            "https://www.orvane.com/wp-json/orvane/v2/update/manifest?app=natavia&current=2.1.0&platform=windows");
  EXPECT_EQ(adresses[1],
            "https://www.orvane.com/index.php?rest_route=/orvane/v2/update/manifest&app=natavia&current=2.1.0"
            "&platform=windows");
  for (const auto& a : adresses) EXPECT_TRUE(adresseManifesteAutorisee(a, "orvane.com"));
}

TEST(MisesAJour, AdressesHorsListeRefusees) {
  const std::string site = "orvane.com";
  for (const char* refusee :
       {"http://www.orvane.com/wp-json/orvane/v2/update/manifest",
        "https://www.orvane.com.pirate.net/wp-json/orvane/v2/update/manifest",
        "https://pirate.net/wp-json/orvane/v2/update/manifest", "https://www.orvane.com/autre/chemin",
        "https://www.orvane.com/wp-json/orvane/v2/update/manifest?x=1 --output=/tmp/x",
        "HTTPS://www.orvane.com/wp-json/orvane/v2/update/manifest"})
    EXPECT_FALSE(adresseManifesteAutorisee(refusee, site)) << refusee;
  EXPECT_TRUE(adresseTelechargementAutorisee("https://orvane.com/f/setup.exe", site));
  for (const char* refusee : {"http://www.orvane.com/setup.exe", "https://www.orvane.com@pirate.net/setup.exe",
                              "https://www.orvane.community/setup.exe", "https://pirate.net/setup.exe"})
    EXPECT_FALSE(adresseTelechargementAutorisee(refusee, site)) << refusee;
  EXPECT_FALSE(adresseTelechargementAutorisee("https:///", ""));
}

TEST(MisesAJour, ControlesDuManifeste) {
  struct Cas {
    const char* cle;
    json valeur;
    const char* raison;
  };
  const Cas cas[] = {
      {"statut_certification", "CERTIFIEE", "Cette version n'est pas encore certifiée à 100 % par ORVANE."},
      {"sha256_binaire", std::string(63, 'a'), "Empreinte de sécurité SHA-256 absente ou invalide."},
      {"sha256_binaire", std::string(63, 'a') + "g", "Empreinte de sécurité SHA-256 absente ou invalide."},
      {"sha256_binaire", nullptr, "Empreinte de sécurité SHA-256 absente ou invalide."},
      {"signature_ed25519_v2", std::string(84, 'A'), "Signature numérique Ed25519 absente ou tronquée."},
      {"signature_ed25519_v2", kSignatureStandard, "Signature numérique Ed25519 absente ou tronquée."},
      {"signature_ed25519_v2", "", "Signature numérique Ed25519 absente ou tronquée."},
      {"signature_ed25519_v2", kSignatureUrl + "=A", "Signature numérique Ed25519 absente ou tronquée."},
  };
  for (const auto& c : cas) {
    json m = manifeste();
    m[c.cle] = c.valeur;
    const auto controle = controlerManifeste(m);
    EXPECT_FALSE(controle.aVerifier) << c.cle;
    EXPECT_EQ(controle.raison, c.raison) << c.cle;
  }
  const auto bon = controlerManifeste(manifeste());
  ASSERT_TRUE(bon.aVerifier);
  EXPECT_EQ(bon.aVerifier->texteSigne, "natavia|2.2.0|220|" + kEmpreinte);
  EXPECT_EQ(bon.aVerifier->signature, std::string(64, '\xFF'));
  json sansCode = manifeste();
  sansCode.erase("version_code");
  sansCode["signature_ed25519_v2"] = kSignatureUrl + "==";
  EXPECT_EQ(controlerManifeste(sansCode).aVerifier->texteSigne, "natavia|2.2.0|0|" + kEmpreinte);
}

TEST(MisesAJour, BilanDeLaVerification) {
  EXPECT_EQ(bilanVerification(nullptr, nullptr, "2.1.0")["ok"], false);
  json m = manifeste();
  EXPECT_EQ(bilanVerification(m, nullptr, "2.1.0"), json({{"aControler", true}}));
  EXPECT_EQ(bilanVerification(m, {{"valide", false}, {"raison", kSignatureRefusee}}, "2.1.0")["message"],
            kSignatureRefusee);
  const json valide = bilanVerification(m, {{"valide", true}}, "2.1.0");
  EXPECT_EQ(valide["miseAJourDisponible"], true);
  EXPECT_EQ(valide["manifeste"]["latest_version"], "2.2.0");
  for (const char* version : {"2.1.0", "2.1.0-beta", "abc"}) {
    m["latest_version"] = version;
    m["signature_ed25519_v2"] = "illisible";
    const json r = bilanVerification(m, nullptr, "2.1.0");
    EXPECT_EQ(r["message"], "Votre application est à jour (version 2.1.0). Vos données restent 100 % hors ligne.");
    EXPECT_EQ(r["miseAJourDisponible"], false);
  }
  EXPECT_EQ(bilanVerification({{"ok", false}, {"message", "Maintenance"}}, nullptr, "2.1.0")["message"], "Maintenance");
  EXPECT_FALSE(lireManifeste(404, "{}"));
  EXPECT_FALSE(lireManifeste(200, "<html>"));
  EXPECT_TRUE(lireManifeste(200, "{\"ok\":true}"));
}

TEST(MisesAJour, CauseDUnEchecSansManifeste) {
  struct Cas {
    int status;
    const char* corps;
    const char* erreur;
    const char* cause;
  };
  const Cas cas[] = {
      {0, "", "curl: (60) SSL certificate problem: self-signed certificate",
       "Connexion sécurisée refusée : le certificat du site des mises à jour n'a pas pu être vérifié (curl: (60) SSL "
       "certificate problem: self-signed certificate)."},
      {0, "", "curl: (63) Maximum file size exceeded", "Manifeste trop volumineux (plus de 64 Ko) : refusé."},
      {0, "", "Manifeste trop volumineux (plus de 64 Ko) : refusé.",
       "Manifeste trop volumineux (plus de 64 Ko) : refusé."},
      {0, "", "curl: (6) Could not resolve host: www.orvane.com",
       "Connexion Internet indisponible pour le moment (curl: (6) Could not resolve host: www.orvane.com). Vous pouvez "
       "continuer à travailler normalement sans Internet et réessayer plus tard."},
      {0, "", "curl: No such file or directory", "curl: No such file or directory"},
      {404, "introuvable", "", "Le site des mises à jour a répondu par l'erreur HTTP 404."},
      {200, "<html>", "", "Réponse illisible du site des mises à jour : ce n'est pas un manifeste."},
      {0, "", "",
       "Connexion Internet indisponible pour le moment. Vous pouvez continuer à travailler normalement sans Internet "
       "et "
       "réessayer plus tard."},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(causeSansManifeste(c.status, c.corps, c.erreur), c.cause) << c.erreur << c.status;
    EXPECT_EQ(bilanVerification(nullptr, nullptr, "2.1.0", causeSansManifeste(c.status, c.corps, c.erreur))["message"],
              c.cause);
  }
}

TEST(MisesAJour, PreparationEtNomDeLInstalleur) {
  json m = manifeste();
  EXPECT_EQ(preparationInstallation(m, "natavia")["nomFichier"], "ORVANE_natavia_v2.2.0.exe");
  EXPECT_EQ(preparationInstallation(m, "natavia")["libelleVersion"], "v2.2.0");
  m["latest_version"] = "v2.10.0";
  EXPECT_EQ(preparationInstallation(m, "natavia")["libelleVersion"], "v2.10.0");
  EXPECT_EQ(preparationInstallation(m, "natavia")["nomFichier"], "ORVANE_natavia_v2.10.0.exe");
  m["latest_version"] = "2.2.0";
  EXPECT_EQ(preparationInstallation(m, "natavia")["empreinte"], kEmpreinte);
  m["platform"] = "android";
  EXPECT_EQ(preparationInstallation(m, "natavia")["nomFichier"], "ORVANE_natavia_v2.2.0.apk");
  EXPECT_EQ(nomInstalleur("setup.EXE"), "setup.EXE");
  EXPECT_EQ(nomInstalleur("setup.apk"), "setup.apk.exe");
}

TEST(MisesAJour, ClesEd25519AuFormatPem) {
  // Clé publique et graine du premier vecteur d'Ed25519, telles qu'openssl les écrit.
  const std::string publique =
      "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEA11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=\n-----END PUBLIC "
      "KEY-----\n";
  const std::string privee =
      "-----BEGIN PRIVATE KEY-----\nMC4CAQAwBQYDK2VwBCIEIJ1hsZ3v/VpguoRK9JLsLMREScVpezJpGXA7rAMcrn9g\n-----END PRIVATE "
      "KEY-----\n";
  // Une clé RSA, un bloc illisible ou inachevé, du texte autour : ignorés.
  const std::string rsa =
      "-----BEGIN PUBLIC KEY-----\nMFwwDQYJKoZIhvcNAQEBBQADSwAwSAJBANrhWgRYRYp1qIoeD7JBka7CbtW9CvOB\n"
      "m2azTAuXQmlByjOuuXsv38AiXLU8r5VsxQVvvkD3RcqpEI3bC7HDlokCAwEAAQ==\n-----END PUBLIC KEY-----\n";
  EXPECT_EQ(
      clesPubliquesPem("Clé de 2026\n" + publique + rsa + "-----BEGIN PUBLIC KEY-----\n@@\n-----END PUBLIC KEY-----\n" +
                       publique + "-----BEGIN PUBLIC KEY-----\nMCow"),
      (std::vector<std::string>{"11qYAYKxCrfVS_7TyWQHOg7hcvPapiMlrwIaaPcHURo",
                                "11qYAYKxCrfVS_7TyWQHOg7hcvPapiMlrwIaaPcHURo"}));
  EXPECT_TRUE(clesPubliquesPem(privee).empty());
  const auto graine = graineEd25519Pem(privee);
  ASSERT_TRUE(graine);
  EXPECT_EQ(versBase64Url(*graine), "nWGxne_9WmC6hEr0kuwsxERJxWl7MmkZcDusAxyuf2A");
  EXPECT_FALSE(graineEd25519Pem(publique));
  EXPECT_FALSE(
      graineEd25519Pem("-----BEGIN ENCRYPTED PRIVATE KEY-----\nMC4CAQAw\n-----END ENCRYPTED PRIVATE KEY-----"));
}

TEST(MisesAJour, RappelDeTrenteJours) {
  const std::int64_t t0 = 1765000000000LL;
  const Lecture premiere = rappelMiseAJourDu(json::object(), t0);
  EXPECT_EQ(premiere.valeur, false);
  EXPECT_EQ(premiere.ecritures[kCleAncreRappel], std::to_string(t0));
  const json ancre = {{kCleAncreRappel, std::to_string(t0)}};
  EXPECT_EQ(rappelMiseAJourDu(ancre, t0 + kPeriodeRappelMs).valeur, false);
  EXPECT_EQ(rappelMiseAJourDu(ancre, t0 + kPeriodeRappelMs + 1).valeur, true);
  EXPECT_TRUE(rappelMiseAJourDu(ancre, t0).ecritures.empty());
  const json verifie = {{kCleAncreRappel, "1"}, {kCleDerniereVerification, std::to_string(t0)}};
  EXPECT_EQ(rappelMiseAJourDu(verifie, t0 + 1000).valeur, false);
  EXPECT_EQ(rappelMiseAJourDu({{kCleAncreRappel, "abc"}}, t0).valeur, false);
  EXPECT_EQ(dateDerniereVerification(verifie, 60), "06/12/2025");
  EXPECT_TRUE(dateDerniereVerification(ancre, 0).is_null());
}

TEST(MisesAJour, AccueilDUneNouvelleVersion) {
  const Lecture apres = versionNouvellementInstallee({{kCleDerniereVersionVue, "2.0.5"}}, "2.1.0");
  EXPECT_EQ(apres.valeur, "2.1.0");
  EXPECT_EQ(apres.ecritures[kCleAccueilVersion], "2.1.0");
  EXPECT_EQ(versionNouvellementInstallee({{kCleAccueilVersion, "2.1.0"}}, "2.1.0").valeur, "2.1.0");
  EXPECT_TRUE(versionNouvellementInstallee(json::object(), "2.1.0").valeur.is_null());
  EXPECT_TRUE(versionNouvellementInstallee({{kCleDerniereVersionVue, "2.2.0"}}, "2.1.0").valeur.is_null());
  const json acquit = acquitterNouvelleVersion("2.1.0");
  EXPECT_TRUE(acquit[kCleAccueilVersion].is_null());
  EXPECT_EQ(acquit[kCleDerniereVersionVue], "2.1.0");
}

TEST(MisesAJour, JournalDesNouveautesFiltre) {
  const json tout = journalNouveautes("Tout");
  ASSERT_EQ(tout["versions"].size(), 1U);
  EXPECT_EQ(tout["versions"][0]["titre"], "Version 2.1.0 — 01/12/2026 (Version actuelle)");
  EXPECT_EQ(tout["versions"][0]["badge"]["texte"], "5 points");
  EXPECT_EQ(journalNouveautes("Corrections")["versions"][0]["badge"]["texte"], "1 point");
  EXPECT_EQ(journalNouveautes("autre")["filtre"], "Tout");
}

}  // namespace
