// Client HTTP minimal des tests : connexions en boucle locale seulement.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace essai_lan {

// `depuis` : adresse source, prise dans 127.0.0.0/8 pour simuler plusieurs appareils.
inline int connecter(std::uint16_t port, const char* depuis = "127.0.0.1") {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return -1;
  // A receive that waits 10 s fails, which ends the loop in recevoir, so a silent server cannot
  // hang the tests.
  timeval delai{10, 0};
  ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &delai, sizeof delai);
  sockaddr_in source{};
  source.sin_family = AF_INET;
  ::inet_pton(AF_INET, depuis, &source.sin_addr);
  // Binding before connecting fixes the source address; the port stays 0, so the system picks a
  // free one. On success the caller owns the descriptor and must close it.
  if (::bind(s, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0) {
    ::close(s);
    return -1;
  }
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  ::inet_pton(AF_INET, "127.0.0.1", &sa.sin_addr);
  if (::connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

inline void envoyer(int s, const std::string& donnees) {
  std::size_t envoye = 0;
  while (envoye < donnees.size()) {
    // send may take part of the data, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // connection into an error instead of a SIGPIPE that would kill the test program.
    const auto n = ::send(s, donnees.data() + envoye, donnees.size() - envoye, MSG_NOSIGNAL);
    if (n <= 0) return;
    envoye += static_cast<std::size_t>(n);
  }
}

// Tout ce que le serveur envoie jusqu'à sa fermeture (ou 10 s sans rien).
inline std::string recevoir(int s) {
  std::string recu;
  char tampon[4096];
  ssize_t n;
  while ((n = ::recv(s, tampon, sizeof tampon, 0)) > 0) recu.append(tampon, static_cast<std::size_t>(n));
  return recu;
}

inline std::string echanger(std::uint16_t port, const std::string& envoi, const char* depuis = "127.0.0.1") {
  const int s = connecter(port, depuis);
  // This text keeps a failed connection distinct from an empty answer, which means the server
  // closed without replying.
  if (s < 0) return "connexion impossible";
  envoyer(s, envoi);
  auto recu = recevoir(s);
  ::close(s);
  return recu;
}

// Without a line break the whole text is returned, so an empty answer stays empty.
inline std::string statut(const std::string& reponse) { return reponse.substr(0, reponse.find("\r\n")); }

}  // namespace essai_lan
