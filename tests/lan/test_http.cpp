/*
 * Checks an HTTP server at two levels: the header parser, the host check and the header serializer
 * are called directly on strings, then live servers on loopback are driven through raw sockets.
 * Raw sockets allow requests that are cut, slow or abandoned, which an ordinary client library
 * would not send. Each live test starts its own server on a port chosen by the system, so limits
 * and occupied places do not carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include "lan/client_essai.h"
#include "lan/http/hote.h"
#include "lan/http/serveur.h"

using namespace natavia::lan;
using namespace std::chrono_literals;
using namespace essai_lan;

TEST(AnalyseEntete, LigneEtChamps) {
  RequeteHttp r;
  // The parser takes the header without its closing blank line and returns 0, or the HTTP status
  // to answer with. The method is put in capitals, the value is trimmed, and two Accept fields,
  // whatever their case, are joined with a comma.
  ASSERT_EQ(analyserEntete("post /__hote/a%20b%FF?x=1 HTTP/1.1\r\nHost: 127.0.0.1:9\r\nX-Jeton:  abc \r\n"
                           "Accept: a\r\naccept: b\r\nContent-Length: 2",
                           r),
            0);
  EXPECT_EQ(r.methode, "POST");
  EXPECT_EQ(r.chemin, "/__hote/a b\xEF\xBF\xBD");  // octet invalide : U+FFFD
  EXPECT_EQ(r.requete, "x=1");
  EXPECT_EQ(r.entete("x-jeton"), "abc");
  EXPECT_EQ(r.entete("accept"), "a, b");
  EXPECT_EQ(r.longueurCorps, 2u);
}

TEST(AnalyseEntete, RefusStricts) {
  struct Cas {
    const char* entete;
    int statut;
  };
  // Repeated Content-Length, Host and token fields are refused, even with equal values, whereas
  // Accept may be joined: these must have a single meaning. The twenty-digit length exceeds what
  // 64 bits can hold, so it has to be rejected and not wrapped to a small number.
  const Cas cas[] = {
      {"GET", 400},
      {"GET sans-barre HTTP/1.1", 400},
      {"GET / FTP/1.0", 400},
      {"GET  / HTTP/1.1", 400},
      {"GET / HTTP/1.1 x", 400},
      {"GET /%zz HTTP/1.1", 400},
      {"GET /%4 HTTP/1.1", 400},
      {"GET / HTTP/1.1\r\nSansDeuxPoints", 400},
      {"GET / HTTP/1.1\r\nHost : a", 400},
      {"GET / HTTP/1.1\r\nHost: a\r\n suite", 400},
      {"GET / HTTP/1.1\r\nX: a\x01", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 2abc", 400},
      {"POST / HTTP/1.1\r\nContent-Length: +2", 400},
      {"POST / HTTP/1.1\r\nContent-Length: -1", 400},
      {"POST / HTTP/1.1\r\nContent-Length:", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 99999999999999999999", 400},
      {"POST / HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 2", 400},
      {"GET / HTTP/1.1\r\nHost: a\r\nHost: b", 400},
      {"POST / HTTP/1.1\r\nX-Natavia-Jeton: a\r\nx-natavia-jeton: b", 400},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked", 501},
  };
  for (const auto& c : cas) {
    // A new request per row keeps fields parsed for one case from counting as duplicates in the
    // next.
    RequeteHttp r;
    EXPECT_EQ(analyserEntete(c.entete, r), c.statut) << c.entete;
  }
}

TEST(ControleHote, AdresseLitteraleEtPortDuServeurSeulement) {
  struct Cas {
    const char* host;
    std::uint16_t port;
    std::vector<std::string> adresses;
    bool autorise;
  };
  // An address must be written in its plain form: leading zeros, short forms and hexadecimal are
  // refused even where some resolvers accept them. The port is just as strict, so 04000 does not
  // match 4000. An empty list accepts any literal address; a filled one restricts the choice to
  // its members.
  const Cas cas[] = {
      {"127.0.0.1:4000", 4000, {}, true},
      {"192.168.1.20:4000", 4000, {}, true},
      {"10.0.0.255:65535", 65535, {}, true},
      {"192.168.1.20", 80, {}, true},  // port 80 : les navigateurs l'omettent
      {"evil.example:4000", 4000, {}, false},
      {"localhost:4000", 4000, {}, false},
      {"192.168.1.20.nip.io:4000", 4000, {}, false},
      {"127.0.0.1:4001", 4000, {}, false},
      {"127.0.0.1", 4000, {}, false},
      {"127.0.0.1:", 4000, {}, false},
      {"127.0.0.1:04000", 4000, {}, false},
      {"127.0.0.01:4000", 4000, {}, false},
      {"127.1:4000", 4000, {}, false},
      {"0x7f.0.0.1:4000", 4000, {}, false},
      {"256.0.0.1:4000", 4000, {}, false},
      {"1.2.3.4.:4000", 4000, {}, false},
      {"[::1]:4000", 4000, {}, false},
      {"", 4000, {}, false},
      {"127.0.0.1:4000", 4000, {"127.0.0.1"}, true},
      {"192.168.1.20:4000", 4000, {"127.0.0.1"}, false},
  };
  for (const auto& c : cas) EXPECT_EQ(hoteAutorise(c.host, c.port, c.adresses), c.autorise) << c.host << " " << c.port;
}

TEST(SerialisationReponse, LongueurReelleMemePourHead) {
  ReponseHttp r = reponseTexte(404, "Not Found");
  r.entetes.emplace_back("Cache-Control", "no-store");
  // The length, 9, is counted from the body "Not Found". Added fields come after the fixed ones
  // and before the blank line that ends the header.
  EXPECT_EQ(serialiserEntete(r),
            "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: 9\r\n"
            "Connection: close\r\nCache-Control: no-store\r\n\r\n");
}

namespace {

// Serveur d'essai : GET /grand répond 16 Mo ; POST /jeton exige l'en-tête X-Jeton
// (sinon 403) et accepte 1 000 octets ; le reste renvoie méthode, chemin et corps.
struct ServeurEssai {
  std::unique_ptr<ServeurHttp> serveur;

  explicit ServeurEssai(LimitesHttp limites = {}) {
    // The first function sees the header before the body is read and either refuses or sets the
    // largest body allowed; the second runs once the request is complete.
    Routes routes{[](const RequeteHttp& e) {
                    if (e.chemin == "/jeton" && e.entete("x-jeton") != "ok")
                      return Admission::refuser(reponseTexte(403, "refus"));
                    return Admission::accepter(1000);
                  },
                  [](const RequeteHttp& r) {
                    if (r.chemin == "/grand") return reponseTexte(200, std::string(16 << 20, 'x'));
                    return reponseTexte(200, r.methode + " " + r.chemin + " " + r.corps);
                  }};
    // Port 0 lets the system choose, and port() gives the result. If starting fails, the pointer
    // stays null, which the tests check before using it.
    auto demarrage = ServeurHttp::demarrer("127.0.0.1", 0, std::move(routes), limites);
    if (auto* s = std::get_if<std::unique_ptr<ServeurHttp>>(&demarrage)) serveur = std::move(*s);
  }
  std::uint16_t port() const { return serveur->port(); }
};

}  // namespace

TEST(ServeurHttp, LitCorpsEnMorceauxEtAnnonceLaLongueurAuHead) {
  ServeurEssai essai;
  ASSERT_TRUE(essai.serveur);
  const int s = connecter(essai.port());
  envoyer(s, "POST /x HTTP/1.1\r\nContent-Length: 5\r\n\r\nab");
  std::this_thread::sleep_for(50ms);
  // The announced length of 5 is reached with "ab" and "cde"; the bytes after that must not reach
  // the handler. The pause makes it likely that the body arrives in two reads.
  envoyer(s, "cdeIGNORE");
  const auto recu = recevoir(s);
  ::close(s);
  EXPECT_EQ(statut(recu), "HTTP/1.1 200 OK");
  EXPECT_NE(recu.find("\r\n\r\nPOST /x abcde"), std::string::npos) << recu;

  const auto tete = echanger(essai.port(), "HEAD /y HTTP/1.1\r\n\r\n");
  EXPECT_NE(tete.find("Content-Length: 8\r\n"), std::string::npos) << tete;  // "HEAD /y "
  // Skipping the four characters of the separator leaves the body, which must be empty for HEAD
  // although its length was announced.
  EXPECT_EQ(tete.substr(tete.find("\r\n\r\n") + 4), "");
}

TEST(ServeurHttp, RefusSurLEnTeteSansAttendreLeCorps) {
  ServeurEssai essai;
  ASSERT_TRUE(essai.serveur);
  struct Cas {
    std::string envoi;
    const char* statut;
  };
  // The limits are approached from both sides: 1001 bytes is one more than the route accepts, and
  // a 65,000-byte field passes where 81,000 does not.
  const Cas cas[] = {
      // 250 Mo annoncés sans jeton : la réponse arrive sans qu'un octet du corps soit envoyé.
      {"POST /jeton HTTP/1.1\r\nContent-Length: 250000000\r\n\r\n", "HTTP/1.1 403 Forbidden"},
      {"POST /x HTTP/1.1\r\nContent-Length: 1001\r\n\r\n", "HTTP/1.1 413 Payload Too Large"},
      {"POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "HTTP/1.1 501 Not Implemented"},
      // La limite de l'en-tête ne dépend pas du découpage : 81 000 octets d'un seul envoi.
      {"GET / HTTP/1.1\r\nX: " + std::string(81000, 'a') + "\r\n\r\n", "HTTP/1.1 431 Request Header Fields Too Large"},
      {"GET / HTTP/1.1\r\nX: " + std::string(65000, 'a') + "\r\n\r\n", "HTTP/1.1 200 OK"},
  };
  for (const auto& c : cas) EXPECT_EQ(statut(echanger(essai.port(), c.envoi)), c.statut) << c.envoi.substr(0, 40);
}

TEST(ServeurHttp, ConnexionsMuettesOuLentesFermeesALEcheance) {
  LimitesHttp limites;
  limites.connexionsMax = 4;
  limites.delaiEntete = 300ms;
  ServeurEssai essai(limites);
  ASSERT_TRUE(essai.serveur);
  std::vector<int> muettes;
  for (int i = 0; i < 4; ++i) muettes.push_back(connecter(essai.port()));
  // Gives the server time to accept the four connections, so the next one finds no place left.
  std::this_thread::sleep_for(50ms);
  // Toutes les places prises : la connexion suivante est fermée sans réponse.
  EXPECT_EQ(echanger(essai.port(), "GET / HTTP/1.1\r\n\r\n"), "");
  // Les muettes sont fermées par le serveur à l'échéance de l'en-tête…
  for (int s : muettes) {
    EXPECT_EQ(recevoir(s), "");
    ::close(s);
  }
  // … et un client qui envoie un octet toutes les 50 ms n'y échappe pas.
  const int goutte = connecter(essai.port());
  // At one byte every 50 ms, a 300 ms limit allows about six bytes, while the 219 characters would
  // take some 11 s. A limit restarted at each read would let them all through; staying below 200
  // leaves room for a slow machine.
  int octets = 0;
  for (char c : std::string("GET / HTTP/1.1\r\nX: " + std::string(200, 'a'))) {
    if (::send(goutte, &c, 1, MSG_NOSIGNAL) != 1) break;
    ++octets;
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_LT(octets, 200);
  ::close(goutte);
  // An answer here proves that the places held by the silent and slow clients were given back.
  EXPECT_EQ(statut(echanger(essai.port(), "GET / HTTP/1.1\r\n\r\n")), "HTTP/1.1 200 OK");
}

TEST(ServeurHttp, UnClientQuiNeLitPasLibereSaPlace) {
  LimitesHttp limites;
  limites.connexionsMax = 1;
  limites.delaiEcriture = 300ms;
  ServeurEssai essai(limites);
  ASSERT_TRUE(essai.serveur);
  const int lent = connecter(essai.port());
  // With a tiny receive buffer and no reading, the 16 MiB answer cannot fit in the system's
  // buffers, so the server's write stalls until its 300 ms limit.
  int petit = 1024;
  ::setsockopt(lent, SOL_SOCKET, SO_RCVBUF, &petit, sizeof petit);
  envoyer(lent, "GET /grand HTTP/1.1\r\n\r\n");
  // La place se libère à l'échéance d'écriture : la requête suivante est servie.
  std::string reponse;
  // An empty answer means the single place is still taken, so the request is retried for about 5
  // s. A failed connection returns a text, which ends the loop and fails the status check.
  for (int essaiNo = 0; essaiNo < 100 && reponse.empty(); ++essaiNo) {
    reponse = echanger(essai.port(), "GET /ok HTTP/1.1\r\n\r\n");
    if (reponse.empty()) std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(statut(reponse), "HTTP/1.1 200 OK");
  ::close(lent);
}

TEST(ServeurHttp, AccepteEncoreApresEpuisementDesDescripteurs) {
  ServeurEssai essai;
  ASSERT_TRUE(essai.serveur);
  rlimit avant{};
  ::getrlimit(RLIMIT_NOFILE, &avant);
  // The system limit bounds descriptor numbers, so it is set from the highest one in use; about 40
  // more remain, shared by client and server since both run in this process.
  int plusHaut = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
    plusHaut = std::max(plusHaut, std::stoi(e.path().filename().string()));
  rlimit serre = avant;
  serre.rlim_cur = static_cast<rlim_t>(plusHaut + 40);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &serre), 0);
  // Les clients prennent tous les descripteurs : l'acceptation échoue côté serveur.
  std::vector<int> clients;
  for (int s; (s = connecter(essai.port())) >= 0;) clients.push_back(s);
  // Leaves time for the server to meet the failure before the descriptors are released.
  std::this_thread::sleep_for(200ms);
  for (int s : clients) ::close(s);
  ::setrlimit(RLIMIT_NOFILE, &avant);
  // Makes sure the loop did open connections; with none, the server would not have been put to the
  // test.
  EXPECT_GT(clients.size(), 0u);
  std::string reponse;
  for (int essaiNo = 0; essaiNo < 100 && reponse.empty(); ++essaiNo) {
    reponse = echanger(essai.port(), "GET /ok HTTP/1.1\r\n\r\n");
    if (reponse.empty()) std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(statut(reponse), "HTTP/1.1 200 OK");
}

TEST(ServeurHttp, ArretBorneMalgreLesClientsMuets) {
  ServeurEssai essai;
  ASSERT_TRUE(essai.serveur);
  const int muet = connecter(essai.port());
  const int lent = connecter(essai.port());
  // Two bytes of ten keep this request unfinished, so the stop meets both a silent client and one
  // waiting for its body.
  envoyer(lent, "POST /x HTTP/1.1\r\nContent-Length: 10\r\n\r\nab");
  std::this_thread::sleep_for(50ms);
  // Interrompus, pas attendus jusqu'à leurs délais de 5 et 30 s.
  essai.serveur->arreter();
  EXPECT_EQ(recevoir(muet), "");
  EXPECT_EQ(recevoir(lent), "");
  ::close(muet);
  ::close(lent);
  // A refused connection shows that the listening socket is closed, not merely idle.
  EXPECT_EQ(connecter(essai.port()), -1);
}

TEST(ServeurHttp, ArretLaisseFinirLesRequetesCommencees) {
  ServeurEssai essai;
  ASSERT_TRUE(essai.serveur);
  // Read before the stop begins, so the server object is not queried while another thread is
  // stopping it.
  const auto port = essai.port();
  const int muet = connecter(port);
  const int lent = connecter(port);
  envoyer(lent, "POST /x HTTP/1.1\r\nContent-Length: 10\r\n\r\nab");
  // The server must have read the start of the request by now, or the connection would count as
  // silent and be closed.
  std::this_thread::sleep_for(50ms);
  // The stop waits for the started request, so it runs in its own thread while this one sends the
  // rest of the body.
  std::thread arret([&] { essai.serveur->arreter(); });
  // Une connexion muette n'a rien à finir : fermée aussitôt, sans attendre le délai de grâce.
  EXPECT_EQ(recevoir(muet), "");
  // La requête commencée reçoit sa réponse même si la suite du corps arrive après l'arrêt.
  std::this_thread::sleep_for(200ms);
  // These eight bytes complete the two already sent, reaching the announced 10.
  envoyer(lent, "cdefghij");
  const auto recu = recevoir(lent);
  EXPECT_EQ(statut(recu), "HTTP/1.1 200 OK");
  EXPECT_NE(recu.find("\r\n\r\nPOST /x abcdefghij"), std::string::npos) << recu;
  // The thread uses the server, so it must end before the server is destroyed; a std::thread
  // destroyed without being joined would also end the program.
  arret.join();
  ::close(muet);
  ::close(lent);
  EXPECT_EQ(connecter(port), -1);
}
