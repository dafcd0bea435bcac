#include "lan/http/serveur.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace natavia::lan {

namespace {

constexpr std::size_t kTailleMaxEntetes = 64 * 1024;
// Les fichiers transitent en Base64 dans le corps : sauvegardes et PDF restent bien en dessous.
constexpr std::size_t kTailleMaxCorps = 256u * 1024u * 1024u;

std::string minuscules(std::string texte) {
  std::transform(texte.begin(), texte.end(), texte.begin(), [](unsigned char c) { return std::tolower(c); });
  return texte;
}

std::string sansBlancs(const std::string& texte) {
  const auto debut = texte.find_first_not_of(" \t");
  if (debut == std::string::npos) return {};
  const auto fin = texte.find_last_not_of(" \t\r");
  return texte.substr(debut, fin - debut + 1);
}

int valeurHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool decoderPourcent(const std::string& texte, std::string& sortie) {
  sortie.clear();
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] != '%') {
      sortie.push_back(texte[i]);
      continue;
    }
    if (i + 2 >= texte.size()) return false;
    const int h = valeurHex(texte[i + 1]), l = valeurHex(texte[i + 2]);
    if (h < 0 || l < 0) return false;
    sortie.push_back(static_cast<char>(h * 16 + l));
    i += 2;
  }
  return true;
}

bool envoyerTout(int socket, const std::string& donnees) {
  std::size_t envoye = 0;
  while (envoye < donnees.size()) {
    const ssize_t n = ::send(socket, donnees.data() + envoye, donnees.size() - envoye, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    envoye += static_cast<std::size_t>(n);
  }
  return true;
}

std::string serialiser(const ReponseHttp& r) {
  std::string texte = "HTTP/1.1 " + std::to_string(r.statut) + " " + texteStatut(r.statut) + "\r\n";
  texte += "Content-Type: " + r.typeContenu + "\r\n";
  texte += "Content-Length: " + std::to_string(r.corps.size()) + "\r\n";
  texte += "Connection: close\r\n";
  for (const auto& [nom, valeur] : r.entetes) texte += nom + ": " + valeur + "\r\n";
  texte += "\r\n";
  texte += r.corps;
  return texte;
}

ReponseHttp reponseErreur(int statut) {
  ReponseHttp r;
  r.statut = statut;
  r.corps = texteStatut(statut);
  return r;
}

// Lit une requête complète ; renvoie 0 ou le code d'erreur HTTP.
int lireRequete(int socket, RequeteHttp& requete) {
  std::string brut;
  char tampon[16384];
  std::size_t finEntetes = std::string::npos;
  std::size_t attendu = std::string::npos;
  while (true) {
    if (finEntetes == std::string::npos) {
      finEntetes = brut.find("\r\n\r\n");
      if (finEntetes == std::string::npos && brut.size() > kTailleMaxEntetes) return 431;
      if (finEntetes != std::string::npos) {
        RequeteHttp entetes;
        const int statut = analyserRequete(brut.substr(0, finEntetes + 4), entetes);
        if (statut != 0) return statut;
        const std::string longueur = entetes.entete("content-length");
        std::size_t corps = 0;
        if (!longueur.empty()) {
          try {
            corps = std::stoull(longueur);
          } catch (...) {
            return 400;
          }
        }
        if (corps > kTailleMaxCorps) return 413;
        attendu = finEntetes + 4 + corps;
      }
    }
    if (attendu != std::string::npos && brut.size() >= attendu) break;
    const ssize_t n = ::recv(socket, tampon, sizeof tampon, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return 400;
    brut.append(tampon, static_cast<std::size_t>(n));
  }
  return analyserRequete(brut.substr(0, attendu), requete);
}

}  // namespace

std::string RequeteHttp::entete(const std::string& nomMinuscule) const {
  const auto it = entetes.find(nomMinuscule);
  return it == entetes.end() ? std::string() : it->second;
}

std::string texteStatut(int statut) {
  switch (statut) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

int analyserRequete(const std::string& brut, RequeteHttp& requete) {
  const auto finEntetes = brut.find("\r\n\r\n");
  if (finEntetes == std::string::npos) return 400;
  const auto finLigne = brut.find("\r\n");
  const std::string ligne = brut.substr(0, finLigne);
  const auto espace1 = ligne.find(' ');
  const auto espace2 = ligne.rfind(' ');
  if (espace1 == std::string::npos || espace2 == espace1) return 400;
  requete.methode = ligne.substr(0, espace1);
  const std::string cible = ligne.substr(espace1 + 1, espace2 - espace1 - 1);
  if (ligne.substr(espace2 + 1).rfind("HTTP/1.", 0) != 0) return 400;
  if (cible.empty() || cible[0] != '/') return 400;
  const auto pointInterrogation = cible.find('?');
  if (!decoderPourcent(cible.substr(0, pointInterrogation), requete.chemin)) return 400;
  requete.requete = pointInterrogation == std::string::npos ? std::string() : cible.substr(pointInterrogation + 1);

  std::size_t position = finLigne + 2;
  while (position < finEntetes) {
    const auto fin = brut.find("\r\n", position);
    const std::string champ = brut.substr(position, fin - position);
    position = fin + 2;
    const auto deuxPoints = champ.find(':');
    if (deuxPoints == std::string::npos) return 400;
    requete.entetes[minuscules(sansBlancs(champ.substr(0, deuxPoints)))] = sansBlancs(champ.substr(deuxPoints + 1));
  }
  requete.corps = brut.substr(finEntetes + 4);
  return 0;
}

std::variant<std::unique_ptr<ServeurHttp>, std::string> ServeurHttp::demarrer(const std::string& adresse,
                                                                              std::uint16_t port,
                                                                              Traitement traitement) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return std::string(std::strerror(errno));
  const int un = 1;
  ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &un, sizeof un);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  if (::inet_pton(AF_INET, adresse.c_str(), &sa.sin_addr) != 1) {
    ::close(s);
    return "Adresse invalide : " + adresse;
  }
  if (::bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(s, 64) != 0) {
    const std::string erreur = std::strerror(errno);
    ::close(s);
    return erreur;
  }
  socklen_t longueur = sizeof sa;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&sa), &longueur);
  return std::unique_ptr<ServeurHttp>(new ServeurHttp(s, ntohs(sa.sin_port), std::move(traitement)));
}

ServeurHttp::ServeurHttp(int socket, std::uint16_t port, Traitement traitement)
    : socket_(socket), port_(port), traitement_(std::move(traitement)) {
  filAccepteur_ = std::thread([this] { accepter(); });
}

ServeurHttp::~ServeurHttp() { arreter(); }

void ServeurHttp::arreter() {
  if (!actif_.exchange(false)) return;
  ::shutdown(socket_, SHUT_RDWR);
  ::close(socket_);
  if (filAccepteur_.joinable()) filAccepteur_.join();
  // Les fils de connexion utilisent le traitement : on attend qu'ils aient fini.
  while (connexionsEnCours_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void ServeurHttp::accepter() {
  while (actif_) {
    sockaddr_in distant{};
    socklen_t longueur = sizeof distant;
    const int client = ::accept4(socket_, reinterpret_cast<sockaddr*>(&distant), &longueur, SOCK_CLOEXEC);
    if (client < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    char texteAdresse[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &distant.sin_addr, texteAdresse, sizeof texteAdresse);
    ++connexionsEnCours_;
    std::thread([this, client, adresse = std::string(texteAdresse)] {
      timeval delai{30, 0};
      ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &delai, sizeof delai);
      RequeteHttp requete;
      requete.adresseDistante = adresse;
      const int statut = lireRequete(client, requete);
      ReponseHttp reponse;
      if (statut != 0) {
        reponse = reponseErreur(statut);
      } else {
        try {
          reponse = traitement_(requete);
        } catch (...) {
          reponse = reponseErreur(500);
        }
      }
      envoyerTout(client, serialiser(reponse));
      ::shutdown(client, SHUT_WR);
      ::close(client);
      --connexionsEnCours_;
    }).detach();
  }
}

}  // namespace natavia::lan
