/*
 * Exercises the Wi-Fi sharing server from the outside: most tests start a PartageWifi on the
 * loopback interface, send raw HTTP text through the socket helpers and compare status lines,
 * headers and JSON bodies. A fixture supplies the server's outside needs (clock, tokens, files,
 * addresses), so waits and session tokens are predictable and time moves only when a test advances
 * it. The usual path is start with a snapshot, log in, then read or write with the returned token.
 * Other tests skip the socket and call the object directly, for access rules, state file recovery
 * and the pull-then-acknowledge cycle of mutations. Restart tests run two fixtures one after the
 * other on the same state file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "lan/client_essai.h"
#include "lan/wifi/fichier_etat.h"
#include "lan/wifi/serveur_wifi.h"
#include "outils/essais.h"

using namespace natavia;
using namespace natavia::lan;
using namespace essai_lan;
using json = nlohmann::json;

namespace {

using natavia::essais::kT0;

// Temporary directory that lives as long as the object. Tests declare it before their Essai, so it
// is destroyed after it, once the server has stopped using the state file.
struct Dossier {
  std::filesystem::path chemin;
  Dossier() {
    // The process id separates test processes running in parallel, and the object's address
    // separates two directories alive at once in the same process.
    chemin = std::filesystem::temp_directory_path() / ("natavia-wifi-" + std::to_string(::getpid()) + "-" +
                                                       std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(chemin);
  }
  ~Dossier() { std::filesystem::remove_all(chemin); }
};

// Horloge réglable et jetons numérotés ; fichiers : une page et un script.
struct Essai {
  // Shared and atomic: the lambdas in services() hold their own reference to it, and the server
  // reads it while the test thread moves it forward.
  std::shared_ptr<std::atomic<std::int64_t>> horloge = std::make_shared<std::atomic<std::int64_t>>(kT0);
  std::shared_ptr<std::atomic<int>> jetons = std::make_shared<std::atomic<int>>(0);
  std::string page = "<html><head><title>N</title></head><body></body></html>";
  // Stays null until a test installs its own instance or demarrer() builds the default one.
  std::unique_ptr<PartageWifi> partage;

  // Builds the server's dependencies from this fixture. The lambdas capture copies or shared
  // pointers, not `this`, so they don't depend on the fixture's address. Without a path, the
  // server gets no state file.
  ServicesWifi services(const std::optional<std::filesystem::path>& fichier = std::nullopt) {
    ServicesWifi s;
    s.maintenantMs = [h = horloge] { return h->load(); };
    s.nouveauJeton = [n = jetons]() -> std::optional<std::string> {
      std::string j = std::to_string(++*n);
      // Left-pads the counter with 'a' to 64 characters: the first token is 63 'a' then "1", the
      // twelfth is 62 'a' then "12". Tokens are therefore distinct and of constant length.
      return std::string(64 - j.size(), 'a') + j;
    };
    // Any name other than the script resolves to the page, so the resolver itself never reports a
    // missing file. A 404 seen in a test is thus the server's own decision.
    s.resoudreFichier = [p = page](const std::string& nom) -> std::optional<FichierServi> {
      if (nom == "assets/app.js") return FichierServi{"console.log(1)", "text/javascript; charset=utf-8"};
      return FichierServi{p, "text/html; charset=utf-8"};
    };
    s.fichierEtat = fichier;
    s.adressesInterfaces = [] { return std::vector<std::string>{"127.0.0.1", "169.254.1.1"}; };
    s.adresseEcoute = "127.0.0.1";
    return s;
  }

  // The starting state shared by most tests: one account still awaiting its first access, with old
  // hashes p1 and m1, an invitation for it valid 900000 ms (15 minutes) past kT0, and one record.
  // The extra pair of braces around each account, invitation and record makes a one-element array;
  // without it the JSON library would build a plain object.
  json instantane(bool awaActive = true) const {
    return {{"app_nom", "ORVANE Natavia"},
            {"structure", {{"nomOrganisme", "Maternité Espoir"}}},
            {"comptes",
             {{{"id", "c1"},
               {"identifiant", "awa"},
               {"nom_complet", "Awa Diallo"},
               {"role", "operateur"},
               {"actif", awaActive},
               {"sel_hex", "5e1"},
               {"pin_hash_hex", "p1"},
               {"mot_de_passe_hash_hex", "m1"},
               {"premier_acces", true}}}},
            {"invitations",
             {{{"code", "004211"},
               {"collaborateur_id", "c1"},
               {"identifiant", "awa"},
               {"expire_le_ms", kT0 + 900000},
               {"statut", "active"}}}},
            {"tables", {{"registre_accouchements", {{{"id", "r1"}, {"nom", "Bébé"}}}}}},
            {"tombstones", json::array()}};
  }

  // Starts the server and returns the port it really obtained; port 0 leaves the choice to the
  // system. An instance already in `partage` is kept, and `fichier` is then ignored, which lets a
  // test install custom services first.
  std::uint16_t demarrer(const std::optional<std::filesystem::path>& fichier = std::nullopt, std::uint16_t port = 0) {
    if (!partage) partage = std::make_unique<PartageWifi>(services(fichier));
    auto etat = partage->demarrer(port, instantane().dump());
    // Not an ASSERT, because that macro returns without a value and this function must return one.
    // On failure the test is marked failed and the port is 0.
    EXPECT_TRUE(etat) << etat.erreur();
    return etat ? (*etat)["port"].get<std::uint16_t>() : 0;
  }
};

// Takes what follows the first blank line. The response must contain that blank line, so callers
// pass a reply that was really received.
std::string corps(const std::string& reponse) { return reponse.substr(reponse.find("\r\n\r\n") + 4); }
json corpsJson(const std::string& reponse) { return json::parse(corps(reponse)); }

// The port is part of the value because the server compares address and port together.
std::string hote(std::uint16_t port) { return "Host: 127.0.0.1:" + std::to_string(port) + "\r\n"; }

// Le champ Host du serveur inséré après la ligne de requête.
std::string avecHote(const std::string& requete, std::uint16_t port) {
  // Needs a request line ended by CRLF. "GET\r\n\r\n" becomes "GET\r\nHost: ...\r\n\r\n": the
  // malformed line stays first and the blank line still closes the headers.
  const auto fin = requete.find("\r\n") + 2;
  return requete.substr(0, fin) + hote(port) + requete.substr(fin);
}

// `depuis` is the client's source address: another 127.x.x.x address makes the request come from a
// different device as far as the server can tell.
std::string post(std::uint16_t port, const std::string& chemin, const json& donnees, const std::string& jeton = "",
                 const char* depuis = "127.0.0.1") {
  // Serialised once so that Content-Length matches the bytes sent; size() counts bytes, which
  // matters for accented text.
  const std::string texte = donnees.dump();
  return echanger(port,
                  "POST " + chemin + " HTTP/1.1\r\n" + hote(port) + "Content-Type: application/json\r\n" +
                      (jeton.empty() ? "" : "Authorization: Bearer " + jeton + "\r\n") +
                      "Content-Length: " + std::to_string(texte.size()) + "\r\n\r\n" + texte,
                  depuis);
}

// `entetes` must hold whole lines, each with its CRLF, since only the final blank line is added
// here.
std::string get(std::uint16_t port, const std::string& cible, const std::string& entetes = "",
                const char* depuis = "127.0.0.1") {
  return echanger(port, "GET " + cible + " HTTP/1.1\r\n" + hote(port) + entetes + "\r\n", depuis);
}

// First access: the old hashes prove who is connecting and the new ones replace them, so later
// logins must use p2 and m2. The identifier is in capitals on purpose, as the account is stored as
// "awa".
const json kPremierAcces = {{"identifiant", "AWA"},          {"pin_hash_hex", "p1"},
                            {"mot_de_passe_hash_hex", "m1"}, {"code_invite", "004211"},
                            {"nouveau_sel_hex", "5e2"},      {"nouveau_pin_hash_hex", "p2"},
                            {"nouveau_mdp_hash_hex", "m2"},  {"device_label", "Téléphone d'Awa"}};

}  // namespace

TEST(ServeurWifi, ParcoursDUnCollaborateur) {
  Essai essai;
  const auto port = essai.demarrer();
  const auto etat = essai.partage->etat();
  EXPECT_EQ(etat["actif"], true);
  EXPECT_EQ(etat["ip"], "127.0.0.1");  // seulement boucle locale et lien local
  EXPECT_EQ(etat["url_base"], "http://127.0.0.1:" + std::to_string(port));

  const auto info = get(port, "/api/wifi/info");
  EXPECT_EQ(statut(info), "HTTP/1.1 200 OK");
  EXPECT_NE(info.find("Content-Type: application/json; charset=utf-8\r\n"), std::string::npos);
  EXPECT_NE(info.find("Cache-Control: no-store\r\n"), std::string::npos);
  EXPECT_EQ(corpsJson(info)["structure_nom"], "Maternité Espoir");
  EXPECT_EQ(corpsJson(info)["mode_principal"], true);

  // The value decodes to " Awa": the leading space and the capital must not prevent the match with
  // "awa".
  EXPECT_EQ(corpsJson(get(port, "/api/wifi/salt?identifiant=%20Awa"))["premier_acces"], true);
  // Presenting the code here does not consume it, since the login below still succeeds with the
  // same invitation.
  const auto rejoint = post(port, "/api/wifi/rejoindre", {{"code", "004211"}, {"device_label", "x"}});
  EXPECT_EQ(statut(rejoint), "HTTP/1.1 200 OK");
  EXPECT_EQ(corpsJson(rejoint)["premier_acces"], true);

  // A first access without the new PIN hash is refused as a whole: the account and invitation stay
  // as they were, which is why the complete request sent next is accepted.
  auto sansNouveau = kPremierAcces;
  sansNouveau.erase("nouveau_pin_hash_hex");
  const auto refuse = post(port, "/api/wifi/login", sansNouveau);
  EXPECT_EQ(statut(refuse), "HTTP/1.1 400 Bad Request");
  const auto connecte = post(port, "/api/wifi/login", kPremierAcces);
  ASSERT_EQ(statut(connecte), "HTTP/1.1 200 OK") << connecte;
  const std::string jeton = corpsJson(connecte)["token"];
  EXPECT_EQ(jeton.size(), 64u);
  // The salt and the hashes must not leave with the account, neither here nor in the snapshot
  // below.
  EXPECT_FALSE(corpsJson(connecte)["compte"].contains("sel_hex"));

  const auto instantane = get(port, "/api/wifi/snapshot", "Authorization: Bearer " + jeton + "\r\n");
  ASSERT_EQ(statut(instantane), "HTTP/1.1 200 OK");
  const json lu = corpsJson(instantane);
  EXPECT_EQ(lu["tables"]["registre_accouchements"][0]["id"], "r1");
  EXPECT_EQ(lu["compte"]["identifiant"], "awa");
  EXPECT_FALSE(lu["compte"].contains("pin_hash_hex"));
  // The tag is the revision number in quotes, so revision 3 gives ETag: "3"; the client sends the
  // same text back in If-None-Match.
  const std::string etiquette = "ETag: \"" + std::to_string(lu["revision"].get<int>()) + "\"\r\n";
  EXPECT_NE(instantane.find(etiquette), std::string::npos);

  // Même révision : 304 sans corps ; après un nouvel instantané, de nouveau 200.
  const std::string siAucun = "If-None-Match: \"" + std::to_string(lu["revision"].get<int>()) + "\"\r\n";
  const auto inchange = get(port, "/api/wifi/snapshot", "Authorization: Bearer " + jeton + "\r\n" + siAucun);
  EXPECT_EQ(statut(inchange), "HTTP/1.1 304 Not Modified");
  EXPECT_EQ(corps(inchange), "");
  // Pushes the same text as at start-up; receiving a snapshot must be enough to make the client's
  // old tag stale.
  ASSERT_TRUE(essai.partage->majInstantane(essai.instantane().dump()));
  EXPECT_EQ(statut(get(port, "/api/wifi/snapshot", "Authorization: Bearer " + jeton + "\r\n" + siAucun)),
            "HTTP/1.1 200 OK");

  EXPECT_EQ(corpsJson(get(port, "/api/wifi/snapshot"))["erreur"], "Jeton de session manquant.");
  // The scheme word is matched with its case, so "BEARER" is answered as if the header were
  // missing.
  EXPECT_EQ(corpsJson(get(port, "/api/wifi/snapshot", "Authorization: BEARER " + jeton + "\r\n"))["erreur"],
            "Jeton de session manquant.");
  // Un 304 ne masque jamais une révocation.
  essai.partage->revoquerSession(jeton);
  const auto revoque = get(port, "/api/wifi/snapshot", "Authorization: Bearer " + jeton + "\r\n" + siAucun);
  EXPECT_EQ(statut(revoque), "HTTP/1.1 401 Unauthorized");
  EXPECT_EQ(corpsJson(revoque)["erreur"], "Session révoquée par le Propriétaire.");
  EXPECT_EQ(essai.partage->etat()["sessions"], json::array());
}

// Chaque route sous session refuse sans jeton ; la route d'écriture refuse, avant de lire le
// corps, un compte dont le rôle n'écrit pas (lecteur, inconnu, absent : la connexion l'annonce
// « operateur », le droit suit le compte), sans rien mettre en file ; les lectures lui restent.
TEST(ServeurWifi, AccesDeChaqueRouteControleAvantElle) {
  Essai essai;
  // The server is not started: requests go straight to traiter(), so no port, socket or Host check
  // is involved.
  essai.partage = std::make_unique<PartageWifi>(essai.services());
  json instantane = essai.instantane();
  instantane["comptes"] = json::array();
  // Each account's role is its own identifier, except "sans", which has no role field at all. None
  // has a password hash or a pending first access, so the PIN hash alone logs them in.
  for (const char* identifiant : {"lecteur", "chef", "sans"}) {
    json compte = {{"id", identifiant}, {"identifiant", identifiant}, {"actif", true}, {"pin_hash_hex", "p"}};
    if (std::string(identifiant) != "sans") compte["role"] = identifiant;
    instantane["comptes"].push_back(compte);
  }
  ASSERT_TRUE(essai.partage->majInstantane(instantane.dump()));
  // Builds by hand what would come from the network. The header name is given in lower case, and
  // an empty token means no Authorization header.
  const auto appeler = [&](const char* methode, const char* chemin, const json& corps, const std::string& jeton) {
    RequeteHttp r;
    r.methode = methode;
    r.chemin = chemin;
    r.corps = corps.dump();
    r.longueurCorps = r.corps.size();
    r.adresseDistante = "127.0.0.1";
    if (!jeton.empty()) r.entetes["authorization"] = "Bearer " + jeton;
    return essai.partage->traiter(r);
  };
  const json ecriture = {{"op_uuid", "op-1"},
                         {"type", "upsert"},
                         {"table", "registre_accouchements"},
                         {"record", {{"id", "r2"}, {"nom", "Awa"}}}};
  // Taken before any request and compared at the end, to show that neither the logins nor the
  // refused writes changed the shared data.
  const auto revision = essai.partage->etat()["revision"];
  // Walks the server's own route table, so a route added there is checked without touching this
  // test.
  for (const auto& route : PartageWifi::routes()) {
    if (route.acces == PartageWifi::Acces::Libre) continue;
    const auto r = appeler(route.methode, route.chemin, ecriture, "");
    EXPECT_EQ(r.statut, 401) << route.chemin;
    EXPECT_EQ(json::parse(r.corps)["erreur"], "Jeton de session manquant.") << route.chemin;
  }
  for (const char* identifiant : {"lecteur", "chef", "sans"}) {
    const auto connexion =
        appeler("POST", "/api/wifi/login", {{"identifiant", identifiant}, {"pin_hash_hex", "p"}}, "");
    ASSERT_EQ(connexion.statut, 200) << connexion.corps;
    const std::string jeton = json::parse(connexion.corps)["token"];
    for (const auto& route : PartageWifi::routes()) {
      if (route.acces == PartageWifi::Acces::Libre) continue;
      const auto r = appeler(route.methode, route.chemin, ecriture, jeton);
      // Only the write route has one exact expected status. The others receive a body meant for a
      // mutation and may reject it for their own reasons, so the test only excludes the two access
      // refusals.
      if (route.acces == PartageWifi::Acces::Ecriture) {
        EXPECT_EQ(r.statut, 403) << identifiant << " " << route.chemin;
        EXPECT_EQ(json::parse(r.corps)["erreur"], "Rôle Lecteur : accès strictement en lecture seule.");
      } else {
        EXPECT_NE(r.statut, 401) << identifiant << " " << route.chemin;
        EXPECT_NE(r.statut, 403) << identifiant << " " << route.chemin;
      }
    }
  }
  EXPECT_EQ(essai.partage->tirer()["mutations"], json::array());
  EXPECT_EQ(essai.partage->etat()["revision"], revision);
}

TEST(ServeurWifi, RoutesPagesEtFichiers) {
  Essai essai;
  const auto port = essai.demarrer();
  // Inserted by the server just before </head>; the page supplied by the fixture does not contain
  // it.
  const std::string marqueur = "<meta name=\"orvane-wifi-host\" content=\"1\" />";
  struct Cas {
    std::string requete;
    const char* statut;
    std::string corps;  // "" : non vérifié
  };
  // A GET on a POST-only API path falls through to the page, with the marker. "/missing.js" also
  // receives the page but without it: </head> directly follows the title. Parent segments are
  // refused both plain and percent-encoded. The truncated five-byte JSON is treated as a login
  // with no known identifier, hence 401 rather than 400. The 5000000-byte case sends no body, so
  // 413 is decided on the header alone.
  const Cas cas[] = {
      {"OPTIONS /nimporte HTTP/1.1\r\n\r\n", "HTTP/1.1 204 No Content", ""},
      {"GET /api/wifi/login HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK",
       "<html><head><title>N</title>" + marqueur + "</head>"},
      {"GET /modules/abc HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK", "<html><head><title>N</title>" + marqueur},
      {"GET /rejoindre-equipe?invite=004211 HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK", marqueur},
      {"GET /missing.js HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK", "<html><head><title>N</title></head>"},
      {"GET /assets/app.js HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK", "console.log(1)"},
      {"GET /assets/../index.html HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found", "Not Found"},
      {"GET /assets/%2E%2E/index.html HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found", "Not Found"},
      {"DELETE /api/wifi/info HTTP/1.1\r\n\r\n", "HTTP/1.1 405 Method Not Allowed", "Method Not Allowed"},
      {"POST /api/wifi/logout HTTP/1.1\r\nAuthorization: Bearer inconnu\r\n\r\n", "HTTP/1.1 200 OK", "{\"ok\":true}"},
      {"POST /api/wifi/login HTTP/1.1\r\nContent-Length: 5\r\n\r\n{\"a\":", "HTTP/1.1 401 Unauthorized",
       "{\"erreur\":\"Identifiant introuvable sur l'appareil maître.\",\"ok\":false}"},
      {"POST /api/wifi/rejoindre HTTP/1.1\r\nContent-Length: 2\r\n\r\n[]", "HTTP/1.1 404 Not Found", ""},
      {"POST /api/wifi/login HTTP/1.1\r\nContent-Length: 5000000\r\n\r\n", "HTTP/1.1 413 Payload Too Large", ""},
      {"GET /%zz HTTP/1.1\r\n\r\n", "HTTP/1.1 400 Bad Request", ""},
      {"POST /api/wifi/login HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "HTTP/1.1 400 Bad Request", ""},
      {"GET /\xC3\x28 HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK", marqueur},
      {"GET\r\n\r\n", "HTTP/1.1 400 Bad Request", ""},
      {"GET / HTTP/1.1\r\nX: " + std::string(70000, 'a') + "\r\n\r\n", "HTTP/1.1 431 Request Header Fields Too Large",
       ""},
  };
  for (const auto& c : cas) {
    // A valid Host is added to each case; otherwise they would all stop at 421 before reaching
    // what they test.
    const auto recu = echanger(port, avecHote(c.requete, port));
    EXPECT_EQ(statut(recu), c.statut) << c.requete.substr(0, 50);
    if (!c.corps.empty()) {
      EXPECT_NE(corps(recu).find(c.corps), std::string::npos) << c.requete.substr(0, 50) << recu;
    }
  }
  // Sans fin d'en-tête : fermée sans réponse à l'échéance ; le serveur répond toujours aux autres.
  const int muette = connecter(port);
  // One CRLF ends the request line only; the blank line that would close the headers is never
  // sent.
  envoyer(muette, "GET / HTTP/1.1\r\n");
  EXPECT_EQ(statut(get(port, "/api/wifi/info")), "HTTP/1.1 200 OK");
  EXPECT_EQ(recevoir(muette), "");
  ::close(muette);
}

// Failures are counted per address and identifier, and the fifth one starts a wait. Time is the
// fixture's clock in milliseconds, so adding 1000 passes one second without sleeping.
TEST(ServeurWifi, EssaisLimitesParAdresseEtIdentifiantSansBloquerLesAutres) {
  Essai essai;
  const auto port = essai.demarrer();
  auto faux = kPremierAcces;
  faux["pin_hash_hex"] = "mauvais";
  // The fifth failure still gets the ordinary message; the wait it starts is only visible on the
  // next request.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(corpsJson(post(port, "/api/wifi/login", faux))["erreur"], "Code PIN incorrect.");
  // Pendant l'attente, le bon PIN n'est pas examiné et l'attente réelle est annoncée.
  auto bloque = post(port, "/api/wifi/login", kPremierAcces);
  EXPECT_EQ(statut(bloque), "HTTP/1.1 429 Too Many Requests");
  EXPECT_NE(bloque.find("\r\nRetry-After: 1\r\n"), std::string::npos) << bloque;
  EXPECT_EQ(corpsJson(bloque)["erreur"], "Trop de tentatives : réessayez dans 1 s.");
  // Les mêmes échecs depuis un autre appareil ne bloquent pas celui-ci.
  EXPECT_EQ(corpsJson(post(port, "/api/wifi/login", faux, "", "127.0.0.2"))["erreur"], "Code PIN incorrect.");
  *essai.horloge += 1000;
  EXPECT_EQ(statut(post(port, "/api/wifi/login", kPremierAcces)), "HTTP/1.1 200 OK");

  // La réussite efface le compte : un échec sur un autre identifiant, puis une faute de
  // frappe, ne retardent pas la bonne connexion suivante.
  const json connexion = {{"identifiant", "awa"}, {"pin_hash_hex", "p2"}, {"mot_de_passe_hash_hex", "m2"}};
  auto autre = faux;
  autre["identifiant"] = "bob";
  EXPECT_EQ(statut(post(port, "/api/wifi/login", autre)), "HTTP/1.1 401 Unauthorized");
  auto fauxApres = connexion;
  fauxApres["pin_hash_hex"] = "p1";
  EXPECT_EQ(corpsJson(post(port, "/api/wifi/login", fauxApres))["erreur"], "Code PIN incorrect.");
  EXPECT_EQ(statut(post(port, "/api/wifi/login", connexion)), "HTTP/1.1 200 OK");

  // L'attente double à chaque faute au-delà de la cinquième ; le temps annoncé est celui qui reste.
  for (int i = 0; i < 5; ++i) post(port, "/api/wifi/login", fauxApres, "", "127.0.0.3");
  *essai.horloge += 1000;
  // Five failures set a 1 s wait. Once it has passed, the sixth is examined and sets 2 s; after
  // those, the seventh sets 4 s, which is what the correct login is then told.
  EXPECT_EQ(statut(post(port, "/api/wifi/login", fauxApres, "", "127.0.0.3")), "HTTP/1.1 401 Unauthorized");
  *essai.horloge += 2000;
  EXPECT_EQ(statut(post(port, "/api/wifi/login", fauxApres, "", "127.0.0.3")), "HTTP/1.1 401 Unauthorized");
  EXPECT_EQ(corpsJson(post(port, "/api/wifi/login", connexion, "", "127.0.0.3"))["erreur"],
            "Trop de tentatives : réessayez dans 4 s.");
  *essai.horloge += 2500;
  // 2500 ms of the 4000 have passed, leaving 1500, announced as 2 s: the remainder is rounded up
  // so that a client obeying it does not return too early.
  EXPECT_EQ(corpsJson(post(port, "/api/wifi/login", connexion, "", "127.0.0.3"))["erreur"],
            "Trop de tentatives : réessayez dans 2 s.");

  // Five different unknown codes add up for the same address; counting per code would let someone
  // try them all without ever waiting.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(statut(post(port, "/api/wifi/rejoindre", {{"code", std::to_string(100000 + i)}})),
              "HTTP/1.1 404 Not Found");
  EXPECT_EQ(corpsJson(post(port, "/api/wifi/rejoindre", {{"code", "004211"}}))["erreur"],
            "Trop de tentatives : réessayez dans 1 s.");
  // The other address is not held back, so its request reaches the invitation itself, consumed by
  // the first access above.
  EXPECT_EQ(corpsJson(post(port, "/api/wifi/rejoindre", {{"code", "004211"}}, "", "127.0.0.2"))["erreur"],
            "Cette invitation a déjà été utilisée.");
  *essai.horloge += 1000;
  EXPECT_EQ(corpsJson(post(port, "/api/wifi/rejoindre", {{"code", "004211"}}))["erreur"],
            "Cette invitation a déjà été utilisée.");
}

TEST(ServeurWifi, SessionRepriseApresRedemarrage) {
  Dossier dossier;
  const auto fichier = dossier.chemin / "wifi_state.json";
  std::string jeton;
  {
    Essai essai;
    const auto port = essai.demarrer(fichier);
    const auto connecte = post(port, "/api/wifi/login", kPremierAcces);
    jeton = corpsJson(connecte)["token"];
    ASSERT_TRUE(std::filesystem::exists(fichier));
    // No temporary file may remain beside the state file once the login has been answered.
    EXPECT_FALSE(std::filesystem::exists(dossier.chemin / "wifi_state.json.tmp"));
    const json contenu = json::parse(std::ifstream(fichier));
    // The session is on disk as soon as the login has been answered, without waiting for a clean
    // stop.
    EXPECT_EQ(contenu["sessions"][0]["token"], jeton);
    essai.partage->arreter();
    EXPECT_EQ(essai.partage->etat()["actif"], false);
    EXPECT_EQ(essai.partage->etat()["url_base"], "");
  }
  // A new fixture starts again at kT0, so its clock is moved one minute on to place the restart
  // after the first run.
  Essai redemarre;
  *redemarre.horloge += 60000;
  const auto port = redemarre.demarrer(fichier);
  // L'instantané repris rend le compte dans son état d'avant le premier accès : la session reste valable.
  const auto instantane = get(port, "/api/wifi/snapshot", "Authorization: Bearer " + jeton + "\r\n");
  EXPECT_EQ(statut(instantane), "HTTP/1.1 200 OK") << instantane;
}

TEST(ServeurWifi, FichierDEtatAbimeMisDeCote) {
  Dossier dossier;
  const auto fichier = dossier.chemin / "wifi_state.json";
  // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
  // file closed before the server opens it.
  std::ofstream(fichier) << "{\"sessions\": [tronqué";
  Essai essai;
  // Built directly because the fixture's demarrer() always passes a valid snapshot, and this test
  // needs an unreadable one as well.
  essai.partage = std::make_unique<PartageWifi>(essai.services(fichier));
  // Neither the damaged file nor the unreadable snapshot prevents starting: the server becomes
  // active and reports the file in its message.
  auto etat = essai.partage->demarrer(0, "pas du json");
  ASSERT_TRUE(etat) << etat.erreur();
  EXPECT_EQ((*etat)["actif"], true);
  EXPECT_NE((*etat)["message"].get<std::string>().find("mis de côté"), std::string::npos);
  // The suffix is the time given by the injected clock, still kT0 here. The damaged content is
  // kept under that name and the original name is freed.
  EXPECT_TRUE(std::filesystem::exists(dossier.chemin / ("wifi_state.json.abime-" + std::to_string(kT0))));
  EXPECT_FALSE(std::filesystem::exists(fichier));
  // Unlike at start-up, an unreadable snapshot given to a running server is refused with an error.
  const auto refus = essai.partage->majInstantane("{");
  ASSERT_FALSE(refus);
  // rfind with position 0 tests a prefix; the rest of the message comes from the JSON parser and
  // is left free.
  EXPECT_EQ(refus.erreur().rfind("Snapshot JSON invalide : ", 0), 0u);
  EXPECT_EQ(refus.echec().genre, Genre::ArgumentInvalide);
}

// Both servers listen on the same address, so asking the second for the first one's port is bound
// to collide.
TEST(ServeurWifi, PortsOccupesPuisPortDuSysteme) {
  Essai premier;
  const auto port = premier.demarrer();
  Essai second;
  second.partage = std::make_unique<PartageWifi>(second.services());
  // Les essais en parallèle occupent aussi des ports voisins : seul compte
  // qu'un port suivant soit pris, puis gardé.
  const auto suivant = (*second.partage->demarrer(port, "{}"))["port"].get<int>();
  EXPECT_GT(suivant, port);
  // Démarrer de nouveau n'ouvre pas un second port.
  EXPECT_EQ((*second.partage->demarrer(port, "{}"))["port"], suivant);
}

TEST(ServeurWifi, UnAppareilQuiGardeTroisCentsConnexionsNAffamePasLesAutres) {
  Essai essai;
  const auto port = essai.demarrer();
  std::vector<int> muettes;
  for (int i = 0; i < 300; ++i) muettes.push_back(connecter(port));
  // Real time, not the fixture's clock: it gives the server a moment to take in the connections
  // before the others arrive.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int servis = 0;
  for (int i = 1; i <= 30; ++i) {
    const std::string depuis = "127.0.1." + std::to_string(i);
    servis += statut(get(port, "/api/wifi/info", "", depuis.c_str())) == "HTTP/1.1 200 OK";
  }
  EXPECT_EQ(servis, 30);
  // L'appareil gourmand, lui, a pris toutes ses places.
  EXPECT_EQ(get(port, "/api/wifi/info"), "");
  // Closed only now: they had to stay open for the check above to find the device's places taken.
  for (int s : muettes) ::close(s);
}

TEST(ServeurWifi, HoteQuiNeNommePasLeServeurRefuse) {
  Essai essai;
  const auto port = essai.demarrer();
  const std::string p = std::to_string(port);
  struct Cas {
    std::string hote;
    const char* statut;
  };
  // The exact address and port are required: "localhost", the neighbouring port and a missing
  // header are refused just like a foreign name.
  const Cas cas[] = {
      {"Host: 127.0.0.1:" + p + "\r\n", "HTTP/1.1 200 OK"},
      // Une page d'un autre site dont le nom désigne soudain ce serveur (DNS rebinding).
      {"Host: evil.example:" + p + "\r\n", "HTTP/1.1 421 Misdirected Request"},
      {"Host: localhost:" + p + "\r\n", "HTTP/1.1 421 Misdirected Request"},
      {"Host: 127.0.0.1:" + std::to_string(port + 1) + "\r\n", "HTTP/1.1 421 Misdirected Request"},
      {"", "HTTP/1.1 421 Misdirected Request"},
  };
  // A page, an API route and a file: the Host rule applies whatever the target.
  for (const auto& c : cas)
    for (const char* cible : {"/", "/api/wifi/info", "/assets/app.js"}) {
      const auto recu = echanger(port, std::string("GET ") + cible + " HTTP/1.1\r\n" + c.hote + "\r\n");
      EXPECT_EQ(statut(recu), c.statut) << c.hote << cible;
    }
  // The huge length is announced but no body follows. Getting this message rather than the 413 for
  // oversized bodies shows that Host is judged first.
  const auto refus = echanger(
      port, "POST /api/wifi/login HTTP/1.1\r\nHost: evil.example:" + p + "\r\nContent-Length: 250000000\r\n\r\n");
  EXPECT_EQ(corpsJson(refus)["erreur"],
            "Adresse du serveur non reconnue : ouvrez le lien du partage Wi-Fi (adresse IP et port de l'appareil "
            "principal).");
}

TEST(ServeurWifi, MutationsRelevePuisAcquittement) {
  Dossier dossier;
  const auto fichier = dossier.chemin / "wifi_state.json";
  Essai essai;
  // Atomic and shared because the server calls the callback outside the test thread and keeps its
  // own copy of it.
  auto signalees = std::make_shared<std::atomic<int>>(0);
  auto services = essai.services(fichier);
  services.surMutation = [signalees] { ++*signalees; };
  services.rendrePdf = [](const json& options) { return "%PDF-" + options.value("titre", std::string()); };
  // Installed before demarrer(), which then keeps this instance with its callbacks and state file.
  essai.partage = std::make_unique<PartageWifi>(std::move(services));
  const auto port = essai.demarrer(fichier);
  const std::string jeton = corpsJson(post(port, "/api/wifi/login", kPremierAcces))["token"];
  EXPECT_EQ(*signalees, 1);  // le premier accès attend d'être relevé, lui aussi

  const json ecriture = {{"op_uuid", "op-1"},
                         {"type", "upsert"},
                         {"table", "registre_accouchements"},
                         {"record", {{"id", "r2"}, {"nom", "Awa"}}}};
  EXPECT_EQ(statut(post(port, "/api/wifi/mutate", ecriture)), "HTTP/1.1 401 Unauthorized");
  // Same op_uuid as the request refused for lack of a token: that refusal must not have recorded
  // the identifier, or this one would count as a repeat.
  const auto acceptee = post(port, "/api/wifi/mutate", ecriture, jeton);
  ASSERT_EQ(statut(acceptee), "HTTP/1.1 200 OK") << acceptee;
  EXPECT_EQ(corpsJson(acceptee)["record"]["version_enregistrement"], 1);
  EXPECT_EQ(*signalees, 2);
  // Sending the same op_uuid again is answered as already done: no second record, and no second
  // signal to the main application.
  EXPECT_EQ(corpsJson(post(port, "/api/wifi/mutate", ecriture, jeton))["idempotent"], true);
  EXPECT_EQ(*signalees, 2);
  // Visible des autres appareils avant même le relevé.
  const json lu = corpsJson(get(port, "/api/wifi/snapshot", "Authorization: Bearer " + jeton + "\r\n"));
  EXPECT_EQ(lu["tables"]["registre_accouchements"][1]["nom"], "Awa");

  const json releve = essai.partage->tirer();
  ASSERT_EQ(releve["mutations"].size(), 1u);
  EXPECT_EQ(releve["mutations"][0]["utilisateur"], "awa");
  // Premier accès et code consommé, chacun un changement de sa seule entité.
  ASSERT_EQ(releve["operations_equipe"].size(), 2u);
  EXPECT_EQ(releve["operations_equipe"][0]["type"], "premier_acces");
  EXPECT_EQ(releve["operations_equipe"][1]["statut"], "consommee");
  // Pulling removes nothing: the mutation and both team operations are still in the file until
  // they are acknowledged.
  const json surDisque = json::parse(std::ifstream(fichier));
  EXPECT_EQ(surDisque["mutations"].size(), 1u);
  EXPECT_EQ(surDisque["operations_equipe"].size(), 2u);
  const auto sansMagasin = [](std::optional<std::int64_t>) -> Resultat<json> { return json::object(); };
  // The second argument lists the identifiers acknowledged: the mutation and the first team
  // operation. The consumed invitation is left out on purpose, so one of the two team operations
  // must remain. The store function returns an empty object, so it brings no change of its own.
  essai.partage->synchroniser(sansMagasin, {"op-1", releve["operations_equipe"][0]["op_uuid"]});
  const json apres = json::parse(std::ifstream(fichier));
  EXPECT_EQ(apres["mutations"], json::array());
  EXPECT_EQ(apres["operations_equipe"].size(), 1u);
  EXPECT_EQ(essai.partage->tirer()["mutations"], json::array());

  const auto pdf = post(port, "/api/wifi/pdf", {{"options", {{"titre", "Registre"}}}}, jeton);
  EXPECT_EQ(statut(pdf), "HTTP/1.1 200 OK");
  EXPECT_NE(pdf.find("Content-Type: application/pdf\r\n"), std::string::npos);
  EXPECT_EQ(corps(pdf), "%PDF-Registre");
  EXPECT_EQ(statut(post(port, "/api/wifi/pdf", {{"options", "x"}}, jeton)), "HTTP/1.1 400 Bad Request");
  EXPECT_EQ(statut(post(port, "/api/wifi/pdf", {{"options", json::object()}})), "HTTP/1.1 401 Unauthorized");
}

// Un appareil qui tient sa révision reçoit seulement ce qui a changé depuis, un 304 quand
// rien n'a changé, l'instantané complet quand la révision ne dit rien au serveur.
TEST(ServeurWifi, InstantaneDepuisUneRevision) {
  Essai essai;
  const auto port = essai.demarrer();
  const std::string jeton = corpsJson(post(port, "/api/wifi/login", kPremierAcces))["token"];
  const std::string auth = "Authorization: Bearer " + jeton + "\r\n";
  // Read after the login, so that any change made by the first access is already included in the
  // starting revision.
  const std::uint64_t depart = corpsJson(get(port, "/api/wifi/snapshot", auth))["revision"];
  EXPECT_EQ(statut(get(port, "/api/wifi/snapshot?depuis=" + std::to_string(depart), auth)),
            "HTTP/1.1 304 Not Modified");
  post(port, "/api/wifi/mutate",
       {{"op_uuid", "op-1"}, {"type", "upsert"}, {"table", "registre_accouchements"}, {"record", {{"id", "r2"}}}},
       jeton);
  // r1 supprimée sur l'appareil principal : le magasin l'envoie sans fiche.
  essai.partage->synchroniser([](std::optional<std::int64_t>) -> Resultat<json> {
    // A record carrying only its table and id stands for a deletion.
    return json{{"revision_magasin", 5}, {"fiches", {{{"table", "registre_accouchements"}, {"id", "r1"}}}}};
  });

  const json depuis = corpsJson(get(port, "/api/wifi/snapshot?depuis=" + std::to_string(depart), auth));
  EXPECT_EQ(depuis["depuis"], depart);
  // One step for the mutation and one for the synchronisation: starting from revision 3, for
  // example, the client would now be at 5.
  EXPECT_EQ(depuis["revision"], depart + 2);
  EXPECT_EQ(depuis["compte"]["identifiant"], "awa");
  EXPECT_EQ(depuis["structure"]["nomOrganisme"], "Maternité Espoir");
  ASSERT_EQ(depuis["tables"]["registre_accouchements"].size(), 1u);
  EXPECT_EQ(depuis["tables"]["registre_accouchements"][0]["id"], "r2");
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(depuis["tombstones"], (json{{{"table", "registre_accouchements"}, {"id", "r1"}}}));
  // A revision never reached, a non-number, a negative and no parameter at all are treated alike:
  // full snapshot, without "depuis". It holds a single record because r2 was added and r1 removed.
  for (const char* inconnue : {"?depuis=999999", "?depuis=x", "?depuis=-1", ""}) {
    const json complet = corpsJson(get(port, std::string("/api/wifi/snapshot") + inconnue, auth));
    EXPECT_FALSE(complet.contains("depuis")) << inconnue;
    EXPECT_EQ(complet["tables"]["registre_accouchements"].size(), 1u) << inconnue;
  }
  EXPECT_EQ(statut(get(port, "/api/wifi/snapshot?depuis=" + std::to_string(depart + 2), auth)),
            "HTTP/1.1 304 Not Modified");
  EXPECT_EQ(statut(get(port, "/api/wifi/snapshot?depuis=" + std::to_string(depart))), "HTTP/1.1 401 Unauthorized");
}

// Le relevé passe au magasin ce qu'il tire : une mutation stockée mais absente du fichier
// d'état serait, après un arrêt brutal, inconnue du serveur relancé et son renvoi refusé.
TEST(ServeurWifi, ReleveNeRendQueLesMutationsEcritesSurLeDisque) {
  Dossier dossier;
  const auto fichier = dossier.chemin / "wifi_state.json";
  Essai essai;
  const auto port = essai.demarrer(fichier);
  const std::string jeton = corpsJson(post(port, "/api/wifi/login", kPremierAcces))["token"];
  std::atomic<bool> fini{false};
  // Filled only by the pulling thread and read after join(), so it needs no lock.
  std::vector<std::string> tireesAvantLeDisque;
  std::thread releve([&] {
    while (!fini) {
      // Pull first, read the file second: whatever was pulled must already be on disk at that
      // point. In the opposite order, a mutation arriving between the two would be reported
      // wrongly.
      const json tirees = essai.partage->tirer();
      if (tirees["mutations"].empty()) continue;
      // With exceptions disabled, an unreadable file gives a discarded value instead of an
      // exception that would end the process from this thread. The list of known identifiers is
      // then empty, so all pulled mutations are reported.
      const json surDisque = json::parse(std::ifstream(fichier), nullptr, false);
      const json connues = surDisque.is_object() ? surDisque.value("applied_op_uuids", json::array()) : json::array();
      for (const auto& mutation : tirees["mutations"])
        if (std::find(connues.begin(), connues.end(), mutation["op_uuid"]) == connues.end())
          tireesAvantLeDisque.push_back(mutation["op_uuid"].get<std::string>());
    }
  });
  // Nothing is acknowledged, so the pulled list grows with each write, and the thread gets forty
  // chances to catch a mutation before it reaches the disk.
  for (int i = 0; i < 40; ++i) {
    const std::string op = "op-" + std::to_string(i);
    post(port, "/api/wifi/mutate",
         {{"op_uuid", op}, {"type", "upsert"}, {"table", "registre_accouchements"}, {"record", {{"id", op}}}}, jeton);
  }
  // Must come before join(), as the thread's loop stops only on this flag.
  fini = true;
  releve.join();
  // Comparing whole lists rather than a count makes a failure print the identifiers concerned.
  EXPECT_EQ(tireesAvantLeDisque, std::vector<std::string>{});
}

TEST(ServeurWifi, MutationsNonAcquitteesRenduesApresArretBrutal) {
  Dossier dossier;
  const auto fichier = dossier.chemin / "wifi_state.json";
  {
    Essai essai;
    const auto port = essai.demarrer(fichier);
    const std::string jeton = corpsJson(post(port, "/api/wifi/login", kPremierAcces))["token"];
    for (const char* op : {"op-1", "op-2"})
      post(port, "/api/wifi/mutate",
           {{"op_uuid", op}, {"type", "upsert"}, {"table", "registre_accouchements"}, {"record", {{"id", op}}}}, jeton);
    (void)essai.partage->tirer();  // relevé jamais acquitté : le processus meurt ici
  }
  Essai relance;
  relance.partage = std::make_unique<PartageWifi>(relance.services(fichier));
  // Reloads the file without starting the server or supplying a snapshot: the pending mutations
  // must come from the disk alone.
  EXPECT_TRUE(relance.partage->reprendreFichier());
  const json releve = relance.partage->tirer();
  ASSERT_EQ(releve["mutations"].size(), 2u);
  // Order matters as well as number: op-2 must still follow op-1, so that they are applied in the
  // order they were accepted.
  EXPECT_EQ(releve["mutations"][1]["op_uuid"], "op-2");
}
