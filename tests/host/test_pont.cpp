/*
 * Exercises the host's command bridge and its HTTP browser mode by direct calls, with no socket
 * opened. Bridge tests give a command name and JSON arguments to executerCommande and read the
 * result, or the JSON envelope built from it. Browser tests fill in a request structure by hand:
 * one function decides on admission from the headers and the announced length, another handles the
 * request with its body, and the two are tested apart. Most cases sit in tables walked by a single
 * loop, so a new case is usually one more row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/produit/politique.h"
#include "host/contexte.h"
#include "host/navigateur/mode_navigateur.h"
#include "host/pont/commandes.h"

namespace fs = std::filesystem;
using namespace natavia::hote;

namespace {

// Points both folders at fixed names under the system's temporary directory, without creating or
// emptying them. Tests that build this context therefore share the same paths, and one that checks
// for a folder's absence has to delete it first.
struct ContexteTemporaire : Contexte {
  ContexteTemporaire() {
    dossiers.donnees = fs::temp_directory_path() / "natavia-pont-donnees";
    dossiers.documents = fs::temp_directory_path() / "natavia-pont-documents";
  }
};

}  // namespace

// Runs one command with four faulty argument sets, then looks at the disk: a documents folder that
// still does not exist shows that the arguments were checked before anything was written.
TEST(Pont, ArgumentsVerifiesAvantToutEffet) {
  ContexteTemporaire contexte;
  // The path is the same from run to run, so a folder left by an earlier one would make the final
  // absence check fail.
  fs::remove_all(contexte.dossiers.documents);
  struct Cas {
    json arguments;
    const char* erreur;
  };
  // The expected texts also fix the order of checks. The first row lacks only « ouvrirApres »; the
  // last passes an array, which has no named members, and the error then names « dossierApp », the
  // first argument of the other rows.
  const Cas cas[] = {
      {{{"dossierApp", "A"}, {"nomFichier", "b"}, {"contenuBase64", ""}},
       "Argument « ouvrirApres » manquant pour la commande « enregistrer_fichier_local »."},
      {{{"dossierApp", "A"}, {"nomFichier", "b"}, {"contenuBase64", ""}, {"ouvrirApres", "oui"}},
       "Argument « ouvrirApres » de la commande « enregistrer_fichier_local » : booléen attendu."},
      {{{"dossierApp", 3}, {"nomFichier", "b"}, {"contenuBase64", ""}, {"ouvrirApres", false}},
       "Argument « dossierApp » de la commande « enregistrer_fichier_local » : texte attendu."},
      {json::array(), "Argument « dossierApp » manquant pour la commande « enregistrer_fichier_local »."},
  };
  for (const auto& c : cas) {
    const auto r = executerCommande(contexte, "enregistrer_fichier_local", c.arguments);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.erreur(), c.erreur);
    EXPECT_EQ(r.echec().genre, natavia::Genre::ArgumentInvalide);
  }
  EXPECT_FALSE(fs::exists(contexte.dossiers.documents));
}

TEST(Pont, CommandeInconnueEtEnveloppe) {
  ContexteTemporaire contexte;
  const auto inconnue = executerCommande(contexte, "effacer_tout", json::object());
  // The whole object is compared, so an extra or missing key in the envelope fails the test just
  // as a wrong text does.
  EXPECT_EQ(enveloppe(inconnue),
            (json{{"ok", false}, {"erreur", "Commande inconnue : « effacer_tout »."}, {"genre", "introuvable"}}));
  // A null in place of an argument object is accepted here, and the state can be read although
  // this test started no server: the port is given while « actif » stays false.
  const auto wifi = executerCommande(contexte, "etat_serveur_wifi", nullptr);
  ASSERT_TRUE(wifi.ok());
  EXPECT_EQ((*wifi)["port"], 47820);
  EXPECT_EQ((*wifi)["actif"], false);
}

// Each row describes a request by its headers and announced length alone, with the status expected
// if it is refused. The first row is admitted, and the refused bridge rows change one or two of
// its values, which shows what caused the refusal.
TEST(ModeNavigateur, LEnTeteDecideAvantToutCorps) {
  const std::string jeton(64, 'a');
  struct Cas {
    const char* methode;
    const char* chemin;
    std::string hote;
    std::string jeton;
    const char* distante;
    // Length announced by the request, not the size of a real body: no body is built, so 250000000
    // costs the test nothing.
    std::size_t longueur;
    int refus;  // 0 : admise
  };
  const std::string bonHote = "127.0.0.1:4000";
  // Two rows announce 250000000 bytes: without a token the answer is 403, with the right token
  // 413. The token is therefore judged before the size. The page at "/" is admitted without a
  // token, but a DELETE on it gets 405.
  const Cas cas[] = {
      {"POST", "/__hote/etat_serveur_wifi", bonHote, jeton, "127.0.0.1", 2, 0},
      {"POST", "/__hote/etat_serveur_wifi", bonHote, "", "127.0.0.1", 2, 403},
      {"POST", "/__hote/etat_serveur_wifi", bonHote, std::string(64, 'b'), "127.0.0.1", 2, 403},
      {"POST", "/__hote/etat_serveur_wifi", "evil.example:4000", jeton, "127.0.0.1", 2, 403},
      {"POST", "/__hote/etat_serveur_wifi", bonHote, jeton, "192.168.1.20", 2, 403},
      // 250 Mo annoncés sans jeton : refusés sur l'en-tête, rien n'est lu.
      {"POST", "/__hote/creer_proprietaire", bonHote, "", "127.0.0.1", 250000000, 403},
      {"POST", "/__hote/enregistrer_fichier_local", bonHote, jeton, "127.0.0.1", 250000000, 413},
      {"GET", "/__hote/etat_serveur_wifi", bonHote, jeton, "127.0.0.1", 0, 405},
      {"GET", "/", bonHote, "", "127.0.0.1", 0, 0},
      {"DELETE", "/", bonHote, "", "127.0.0.1", 0, 405},
      // La présence de la fenêtre est gardée comme le pont.
      {"POST", "/__fenetre/presence", bonHote, jeton, "127.0.0.1", 16, 0},
      {"POST", "/__fenetre/depart", bonHote, "", "127.0.0.1", 2, 403},
      {"POST", "/__fenetre/depart", "localhost:4000", jeton, "127.0.0.1", 2, 403},
  };
  for (const auto& c : cas) {
    natavia::lan::RequeteHttp r;
    r.methode = c.methode;
    r.chemin = c.chemin;
    r.entetes["host"] = c.hote;
    // An empty token in the table stands for a header that is absent, not for one sent with an
    // empty value.
    if (!c.jeton.empty()) r.entetes["x-natavia-jeton"] = c.jeton;
    r.adresseDistante = c.distante;
    r.longueurCorps = c.longueur;
    const auto admission = admettreRequeteNavigateur(jeton, 4000, r);
    EXPECT_EQ(admission.refus ? admission.refus->statut : 0, c.refus) << c.methode << " " << c.chemin << " " << c.hote;
    // rfind with position 0 tests whether the path starts with the prefix. Only bridge refusals
    // must carry JSON with a non-empty « erreur »; the bodies of other refusals are not looked at.
    if (admission.refus && r.chemin.rfind("/__hote/", 0) == 0) {
      EXPECT_FALSE(json::parse(admission.refus->corps).value("erreur", "").empty());
    }
    if (!admission.refus) {
      // An admitted request must be allowed a body at least as long as the one it announced, or
      // admission would contradict itself when the body arrives.
      EXPECT_GE(admission.corpsMax, c.longueur);
    }
  }
}

// Calls the handler directly, with neither host nor token header, and still expects answers from
// the commands: handling relies on admission having been decided beforehand.
TEST(ModeNavigateur, LePontRepondToujoursUneEnveloppeFrancaise) {
  ContexteTemporaire contexte;
  auto appeler = [&](const std::string& chemin, const std::string& corps) {
    natavia::lan::RequeteHttp r;
    r.methode = "POST";
    r.chemin = chemin;
    r.corps = corps;
    return traiterRequeteNavigateur(contexte, r);
  };
  // 100000 opening brackets and as many closing ones make well-formed JSON that is far too deep.
  // The expected answer is a 400 about nesting, not a stack exhausted by recursion.
  std::string imbrique(100000, '[');
  imbrique += std::string(100000, ']');
  struct Cas {
    const char* chemin;
    std::string corps;
    int statut;
    // Null means that the command must succeed; otherwise the error must begin with this text, and
    // what follows is left free.
    const char* debutErreur;
  };
  // The status separates two kinds of failure: 400 when the arguments cannot be read, 200 with «
  // ok » false when the request was readable but the command refused. An empty body counts as
  // readable.
  const Cas cas[] = {
      {"/__hote/etat_serveur_wifi", "", 200, nullptr},
      {"/__hote/creer_proprietaire", imbrique, 400, "Arguments illisibles : JSON trop imbriqué"},
      {"/__hote/enregistrer_fiche", "{\"table\":", 400, "Arguments illisibles : JSON illisible"},
      // Chemin en UTF-8 invalide (%FF décodé en U+FFFD) : refus de la commande, pas d'erreur interne.
      {"/__hote/\xEF\xBF\xBD", "{}", 200, "Commande inconnue"},
  };
  for (const auto& c : cas) {
    const auto reponse = appeler(c.chemin, c.corps);
    EXPECT_EQ(reponse.statut, c.statut) << c.chemin;
    const auto corps = json::parse(reponse.corps);
    if (c.debutErreur) {
      EXPECT_FALSE(corps["ok"].get<bool>());
      EXPECT_EQ(corps["erreur"].get<std::string>().rfind(c.debutErreur, 0), 0u) << corps.dump();
    } else {
      EXPECT_TRUE(corps["ok"].get<bool>());
    }
  }
}

TEST(ModeNavigateur, LaPresenceDeLaPageNeCompteQueDansLaFenetreWindows) {
  using std::chrono::seconds;
  ContexteTemporaire contexte;
  auto signaler = [&](const std::string& chemin, const std::string& corps) {
    natavia::lan::RequeteHttp r;
    r.methode = "POST";
    r.chemin = chemin;
    r.corps = corps;
    return traiterRequeteNavigateur(contexte, r).statut;
  };
  // No presence tracker has been placed in the context yet, so the same path that answers 204
  // further down answers 404 here.
  EXPECT_EQ(signaler("/__fenetre/presence", R"({"visible":true})"), 404) << "mode navigateur seul : rien à suivre";

  const auto maintenant = std::chrono::steady_clock::now();
  // The tracker starts 600 seconds in the past, so the page already counts as gone before the
  // first signal. Later instants are computed from « maintenant », which lets the test cover
  // minutes without sleeping.
  contexte.presence = std::make_unique<SuiviPresence>(maintenant - seconds(600));
  ASSERT_TRUE(contexte.presence->pagePartie(maintenant));
  EXPECT_EQ(signaler("/__fenetre/presence", R"({"visible":false})"), 204);
  EXPECT_FALSE(contexte.presence->pagePartie(maintenant + seconds(100))) << "page masquée : patience longue";
  EXPECT_EQ(signaler("/__fenetre/presence", R"({"visible":"oui"})"), 204);
  // Same instant as the check two lines above, opposite result: at 100 seconds a hidden page is
  // still waited for, a visible one is not. The text "oui" is no boolean, so it replaced the
  // hidden state with the visible one.
  EXPECT_TRUE(contexte.presence->pagePartie(maintenant + seconds(100))) << "indication illisible : page visible";
  EXPECT_EQ(signaler("/__fenetre/depart", ""), 204);
  // After a departure signal the wait is short: 7 seconds are enough for the page to count as
  // gone.
  EXPECT_TRUE(contexte.presence->pagePartie(maintenant + seconds(7)));
  EXPECT_EQ(signaler("/__fenetre/autre", ""), 404);
}

// Les assets d'essai de tests/host/assets_essai, liés à ces tests à la place de l'interface.
TEST(ModeNavigateur, ServeLesAssetsAvecLeurTypeEtRetombeSurLaPage) {
  ContexteTemporaire contexte;
  auto servir = [&](const std::string& chemin) {
    natavia::lan::RequeteHttp r;
    r.methode = "GET";
    r.chemin = chemin;
    return traiterRequeteNavigateur(contexte, r);
  };
  const auto wasm = servir("/assets/core.wasm");
  EXPECT_EQ(wasm.typeContenu, "application/wasm");
  // The length 8 is needed because the content starts with a zero byte; without it the string
  // would end there and be empty.
  EXPECT_EQ(wasm.corps, std::string("\0asm\1\0\0\0", 8));  // décompressé à l'octet près
  const auto page = servir("/");
  EXPECT_EQ(page.typeContenu, "text/html; charset=utf-8");
  EXPECT_NE(page.corps.find("<div id=\"root\"></div>"), std::string::npos);
  const auto politique = std::find_if(page.entetes.begin(), page.entetes.end(),
                                      [](const auto& e) { return e.first == "Content-Security-Policy"; });
  // Must stop the test on failure, since the next line dereferences the iterator.
  ASSERT_NE(politique, page.entetes.end());
  // The expected value comes from the same function as the product's policy, so this checks that
  // the header is sent with it, not what the policy says.
  EXPECT_EQ(politique->second, natavia::produit::politiqueSecurite(false));
  // A path that matches no asset gets the root page with an identical body, which lets the page
  // itself interpret the address.
  EXPECT_EQ(servir("/rejoindre-equipe").corps, page.corps);
  EXPECT_NE(servir("/aide").corps.find("<main id=\"aide\">"), std::string::npos);  // <nom>/index.html
  EXPECT_EQ(servir("/icones/cadenas.svg").typeContenu, "image/svg+xml");
}
