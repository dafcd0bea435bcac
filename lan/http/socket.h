// Les seuls appels réseau du système d'exploitation : une socket TCP IPv4 possédée,
// et des lectures et écritures non bloquantes bornées par une attente. Une version
// par plateforme (socket_posix.cpp ici) derrière cette interface.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace natavia::lan::reseau {

using Poignee = std::intptr_t;
inline constexpr Poignee kAucunePoignee = -1;

// Fermeture par le système (une version par plateforme), qu'emploie Socket.
void fermer(Poignee poignee);

// Socket possédée : fermée à la destruction.
class Socket {
 public:
  Socket() = default;
  explicit Socket(Poignee poignee) : poignee_(poignee) {}
  ~Socket() {
    if (valide()) fermer(poignee_);
  }
  Socket(Socket&& autre) noexcept : poignee_(std::exchange(autre.poignee_, kAucunePoignee)) {}
  Socket& operator=(Socket&& autre) noexcept {
    if (this != &autre) {
      if (valide()) fermer(poignee_);
      poignee_ = std::exchange(autre.poignee_, kAucunePoignee);
    }
    return *this;
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  Poignee poignee() const { return poignee_; }
  bool valide() const { return poignee_ != kAucunePoignee; }

 private:
  Poignee poignee_ = kAucunePoignee;
};

struct Ecoute {
  Socket socket;
  std::uint16_t port = 0;
};

// Écoute non bloquante sur adresseIpv4:port (port 0 : choisi par le système) ;
// sinon le texte d'erreur du système.
std::variant<Ecoute, std::string> ecouter(const std::string& adresseIpv4, std::uint16_t port);

struct Acceptee {
  Socket client;  // non bloquante
  std::string adresseDistante;
};
struct AucuneEnAttente {};
struct ErreurAcceptation {
  std::string texte;
};
// Attend une connexion au plus `attente`.
std::variant<Acceptee, AucuneEnAttente, ErreurAcceptation> accepter(const Socket& ecoute,
                                                                    std::chrono::milliseconds attente);

// Nombre d'octets lus ou écrits ; 0 en lecture : le pair a fermé ; -1 : erreur,
// ou rien n'a pu passer pendant `attente`.
long lire(const Socket& socket, char* tampon, std::size_t taille, std::chrono::milliseconds attente);
long ecrire(const Socket& socket, const char* donnees, std::size_t taille, std::chrono::milliseconds attente);

// Réveille un fil qui attend sur la socket (elle reste à fermer par son possesseur).
void interrompre(Poignee poignee);
void fermerEcriture(const Socket& socket);

}  // namespace natavia::lan::reseau
