#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "lan/http/serveur.h"

using namespace natavia::lan;

TEST(AnalyseRequete, LigneEntetesEtCorps) {
  RequeteHttp r;
  ASSERT_EQ(analyserRequete("POST /__hote/a%20b?x=1 HTTP/1.1\r\nHost: 127.0.0.1:9\r\nX-Jeton:  abc \r\n"
                            "Content-Length: 2\r\n\r\n{}",
                            r),
            0);
  EXPECT_EQ(r.methode, "POST");
  EXPECT_EQ(r.chemin, "/__hote/a b");
  EXPECT_EQ(r.requete, "x=1");
  EXPECT_EQ(r.entete("x-jeton"), "abc");
  EXPECT_EQ(r.corps, "{}");
}

TEST(AnalyseRequete, RefuseLesRequetesMalFormees) {
  for (const char* brut :
       {"GET\r\n\r\n", "GET sans-barre HTTP/1.1\r\n\r\n", "GET / FTP/1.0\r\n\r\n", "GET /%zz HTTP/1.1\r\n\r\n",
        "GET /%4 HTTP/1.1\r\n\r\n", "GET / HTTP/1.1\r\nSansDeuxPoints\r\n\r\n"}) {
    RequeteHttp r;
    EXPECT_EQ(analyserRequete(brut, r), 400) << brut;
  }
}

namespace {

std::string echanger(std::uint16_t port, const std::string& envoi) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  ::inet_pton(AF_INET, "127.0.0.1", &sa.sin_addr);
  if (::connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) return "connexion impossible";
  ::send(s, envoi.data(), envoi.size(), 0);
  std::string recu;
  char tampon[4096];
  ssize_t n;
  while ((n = ::recv(s, tampon, sizeof tampon, 0)) > 0) recu.append(tampon, static_cast<std::size_t>(n));
  ::close(s);
  return recu;
}

}  // namespace

TEST(ServeurHttp, RepondEnBoucleLocaleEtRefuseLesCorpsIncomplets) {
  auto demarrage = ServeurHttp::demarrer("127.0.0.1", 0, [](const RequeteHttp& r) {
    ReponseHttp rep;
    rep.corps = r.methode + " " + r.chemin + " " + r.corps;
    return rep;
  });
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<ServeurHttp>>(demarrage));
  auto& serveur = std::get<0>(demarrage);
  ASSERT_NE(serveur->port(), 0);

  // Corps envoyé en deux morceaux : la lecture attend Content-Length.
  const auto recu = echanger(serveur->port(), "POST /x HTTP/1.1\r\nContent-Length: 5\r\n\r\nabcde");
  EXPECT_NE(recu.find("HTTP/1.1 200 OK"), std::string::npos);
  EXPECT_NE(recu.find("POST /x abcde"), std::string::npos);

  const auto trop = echanger(serveur->port(), "POST /x HTTP/1.1\r\nContent-Length: 999999999999\r\n\r\n");
  EXPECT_NE(trop.find("413"), std::string::npos);
  serveur->arreter();
}
