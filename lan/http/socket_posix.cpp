// Version POSIX des appels réseau : poll() borne chaque attente, les sockets
// acceptées sont non bloquantes pour qu'aucun appel ne reste suspendu.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "lan/http/socket.h"

namespace natavia::lan::reseau {

namespace {

// Loses nothing, since the handle was widened from an int descriptor.
int fd(Poignee p) { return static_cast<int>(p); }

std::string texteErreur(int code) { return std::strerror(code); }

// Attend l'événement demandé ; faux après le délai ou sur erreur.
bool attendre(int descripteur, short evenement, std::chrono::milliseconds attente) {
  pollfd p{descripteur, evenement, 0};
  while (true) {
    // poll takes a negative timeout as an endless wait, so a negative duration becomes 0, a simple
    // check without waiting. After a signal, the wait starts again with its full duration.
    const int n = ::poll(&p, 1, static_cast<int>(attente.count() < 0 ? 0 : attente.count()));
    if (n < 0 && errno == EINTR) continue;
    // Also true when poll reports an error or a hang-up; the recv or send that follows then
    // returns the actual result.
    return n > 0;
  }
}

}  // namespace

void fermer(Poignee poignee) { ::close(fd(poignee)); }

std::variant<Ecoute, std::string> ecouter(const std::string& adresseIpv4, std::uint16_t port) {
  // A failed call returns -1, the value of kAucunePoignee, so valide() detects it. Both flags are
  // set at creation, leaving no moment when another thread could start a program that inherits the
  // descriptor.
  Socket s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!s.valide()) return texteErreur(errno);
  const int un = 1;
  ::setsockopt(fd(s.poignee()), SOL_SOCKET, SO_REUSEADDR, &un, sizeof un);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  // inet_pton takes no host name and does not set errno for badly formed text, hence a message of
  // our own.
  if (::inet_pton(AF_INET, adresseIpv4.c_str(), &sa.sin_addr) != 1) return "adresse invalide : " + adresseIpv4;
  if (::bind(fd(s.poignee()), reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 ||
      ::listen(fd(s.poignee()), SOMAXCONN) != 0)
    return texteErreur(errno);
  socklen_t longueur = sizeof sa;
  // Reads back the bound address: when `port` is 0, this is how the number chosen by the system is
  // known.
  if (::getsockname(fd(s.poignee()), reinterpret_cast<sockaddr*>(&sa), &longueur) != 0) return texteErreur(errno);
  return Ecoute{std::move(s), ntohs(sa.sin_port)};
}

std::variant<Acceptee, AucuneEnAttente, ErreurAcceptation> accepter(const Socket& ecoute,
                                                                    std::chrono::milliseconds attente) {
  if (!attendre(fd(ecoute.poignee()), POLLIN, attente)) return AucuneEnAttente{};
  sockaddr_in distant{};
  socklen_t longueur = sizeof distant;
  const int client =
      ::accept4(fd(ecoute.poignee()), reinterpret_cast<sockaddr*>(&distant), &longueur, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (client < 0) {
    // The connection can vanish between poll and accept4. These codes mean "try again", and
    // ServeurHttp::accepter loops at once; other errors, such as running out of descriptors, make
    // it pause first.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED) return AucuneEnAttente{};
    return ErreurAcceptation{texteErreur(errno)};
  }
  char texte[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &distant.sin_addr, texte, sizeof texte);
  return Acceptee{Socket(client), texte};
}

long lire(const Socket& socket, char* tampon, std::size_t taille, std::chrono::milliseconds attente) {
  while (true) {
    // Reads first and waits only if nothing is there. `attente` therefore bounds one silence, not
    // the reception of a whole request.
    const ssize_t n = ::recv(fd(socket.poignee()), tampon, taille, 0);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    if (!attendre(fd(socket.poignee()), POLLIN, attente)) return -1;
  }
}

long ecrire(const Socket& socket, const char* donnees, std::size_t taille, std::chrono::milliseconds attente) {
  while (true) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE, which
    // would by default end the process. The count may be less than `taille`; sending the rest is
    // up to the caller.
    const ssize_t n = ::send(fd(socket.poignee()), donnees, taille, MSG_NOSIGNAL);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    if (!attendre(fd(socket.poignee()), POLLOUT, attente)) return -1;
  }
}

// The descriptor stays open, so its number cannot be given to another connection before the owner
// closes it.
void interrompre(Poignee poignee) { ::shutdown(fd(poignee), SHUT_RDWR); }

// The peer sees the end of the stream after the data already sent, while this side can still read.
void fermerEcriture(const Socket& socket) { ::shutdown(fd(socket.poignee()), SHUT_WR); }

}  // namespace natavia::lan::reseau
