// Version Winsock des appels réseau : WSAPoll borne chaque attente, les sockets sont
// non bloquantes et non héritées par les programmes lancés (Edge, navigateur).
#include <winsock2.h>
// Après winsock2.h, qui définit les types qu'il emploie.
#include <ws2tcpip.h>

#include <string>

#include "lan/http/socket.h"

namespace natavia::lan::reseau {

namespace {

SOCKET sk(Poignee p) { return static_cast<SOCKET>(p); }

// The system allocates the message in `brut`, which LocalFree must release. If it has no text for
// this code, the numbered message remains.
std::string texteErreur(int code) {
  wchar_t* brut = nullptr;
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&brut), 0, nullptr);
  std::string texte = "erreur réseau " + std::to_string(code);
  if (n > 0 && brut) {
    // The first call only measures the UTF-8 size and the second writes. Passing n as the length
    // leaves the terminating zero out of the count.
    const int taille = WideCharToMultiByte(CP_UTF8, 0, brut, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
    texte.assign(static_cast<std::size_t>(taille), '\0');
    WideCharToMultiByte(CP_UTF8, 0, brut, static_cast<int>(n), texte.data(), taille, nullptr, nullptr);
    while (!texte.empty() && (texte.back() == '\n' || texte.back() == '\r' || texte.back() == ' ')) texte.pop_back();
  }
  // Also reached when nothing was allocated: LocalFree accepts a null pointer.
  LocalFree(brut);
  return texte;
}

// Winsock s'initialise une fois par processus, avant la première socket.
bool winsockPret() {
  // The initialisation of a local static runs once even if several threads arrive together. Its
  // result is kept, so a failure is not tried again.
  static const bool pret = [] {
    WSADATA donnees;
    return WSAStartup(MAKEWORD(2, 2), &donnees) == 0;
  }();
  return pret;
}

bool rendreNonBloquante(SOCKET s) {
  u_long oui = 1;
  return ::ioctlsocket(s, FIONBIO, &oui) == 0;
}

// Attend l'événement demandé ; faux après le délai ou sur erreur.
bool attendre(SOCKET s, short evenement, std::chrono::milliseconds attente) {
  WSAPOLLFD p{s, evenement, 0};
  // A negative timeout would make WSAPoll wait without end, so it is brought back to 0.
  const int n = ::WSAPoll(&p, 1, static_cast<INT>(attente.count() < 0 ? 0 : attente.count()));
  // Error and hang-up events count too, and the next socket call reports what happened.
  return n > 0;
}

}  // namespace

void fermer(Poignee poignee) { ::closesocket(sk(poignee)); }

std::variant<Ecoute, std::string> ecouter(const std::string& adresseIpv4, std::uint16_t port) {
  if (!winsockPret()) return texteErreur(WSAGetLastError());
  // WSASocketW is used because it takes the no-inherit flag at creation; a launched program
  // holding this handle could keep the port in use after the server closes it.
  const SOCKET brute = ::WSASocketW(AF_INET, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  if (brute == INVALID_SOCKET) return texteErreur(WSAGetLastError());
  // From here on, each early return closes the socket through `s`. The error code is read before
  // that destructor runs, so the closing cannot replace it.
  Socket s(static_cast<Poignee>(brute));
  // SO_REUSEADDR permettrait ici à un autre programme de voler le port : usage exclusif.
  const BOOL oui = TRUE;
  ::setsockopt(brute, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&oui), sizeof oui);
  if (!rendreNonBloquante(brute)) return texteErreur(WSAGetLastError());
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  if (::inet_pton(AF_INET, adresseIpv4.c_str(), &sa.sin_addr) != 1) return "adresse invalide : " + adresseIpv4;
  if (::bind(brute, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(brute, SOMAXCONN) != 0)
    return texteErreur(WSAGetLastError());
  int longueur = sizeof sa;
  // Gives the real port when the caller asked for 0.
  if (::getsockname(brute, reinterpret_cast<sockaddr*>(&sa), &longueur) != 0) return texteErreur(WSAGetLastError());
  return Ecoute{std::move(s), ntohs(sa.sin_port)};
}

std::variant<Acceptee, AucuneEnAttente, ErreurAcceptation> accepter(const Socket& ecoute,
                                                                    std::chrono::milliseconds attente) {
  if (!attendre(sk(ecoute.poignee()), POLLRDNORM, attente)) return AucuneEnAttente{};
  sockaddr_in distant{};
  int longueur = sizeof distant;
  const SOCKET client = ::accept(sk(ecoute.poignee()), reinterpret_cast<sockaddr*>(&distant), &longueur);
  if (client == INVALID_SOCKET) {
    const int code = WSAGetLastError();
    // WSAECONNRESET here means that the client left before being accepted. Like the other two
    // codes it concerns no fault of the listening socket, so the accept loop goes on without its
    // pause.
    if (code == WSAEWOULDBLOCK || code == WSAEINTR || code == WSAECONNRESET) return AucuneEnAttente{};
    return ErreurAcceptation{texteErreur(code)};
  }
  // Ownership is taken before the next step can fail, so a client socket that cannot be made
  // non-blocking is closed on return. Only that connection is lost.
  Socket possedee(static_cast<Poignee>(client));
  if (!rendreNonBloquante(client)) return AucuneEnAttente{};
  char texte[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &distant.sin_addr, texte, sizeof texte);
  return Acceptee{std::move(possedee), texte};
}

long lire(const Socket& socket, char* tampon, std::size_t taille, std::chrono::milliseconds attente) {
  // Winsock takes the size as an int, so a larger buffer is cut: 3,000,000,000 bytes become
  // 2,147,483,647. The returned count tells the caller how much was really read, and it fits the
  // 32-bit long of Windows.
  const int borne = taille > 0x7fffffff ? 0x7fffffff : static_cast<int>(taille);
  while (true) {
    const int n = ::recv(sk(socket.poignee()), tampon, borne, 0);
    if (n >= 0) return n;
    // Only "nothing available yet" leads to a wait; another error ends the read at once. After a
    // successful wait the loop calls recv again, since the event carries no data itself.
    if (WSAGetLastError() != WSAEWOULDBLOCK) return -1;
    if (!attendre(sk(socket.poignee()), POLLRDNORM, attente)) return -1;
  }
}

long ecrire(const Socket& socket, const char* donnees, std::size_t taille, std::chrono::milliseconds attente) {
  const int borne = taille > 0x7fffffff ? 0x7fffffff : static_cast<int>(taille);
  while (true) {
    // May accept only part of the data, so the caller must continue from the returned count. A
    // closed connection gives an error code here, with no signal to mask as on POSIX.
    const int n = ::send(sk(socket.poignee()), donnees, borne, 0);
    if (n >= 0) return n;
    if (WSAGetLastError() != WSAEWOULDBLOCK) return -1;
    if (!attendre(sk(socket.poignee()), POLLWRNORM, attente)) return -1;
  }
}

// Stops both directions without releasing the handle, which still belongs to its Socket.
// ServeurHttp relies on this: the connection's thread calls liberer first, and the handle is
// closed afterwards.
void interrompre(Poignee poignee) { ::shutdown(sk(poignee), SD_BOTH); }

// Ends sending only, so what the client still has to say can be read before closing.
void fermerEcriture(const Socket& socket) { ::shutdown(sk(socket.poignee()), SD_SEND); }

}  // namespace natavia::lan::reseau
