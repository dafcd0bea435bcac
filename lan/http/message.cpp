/*
 * Turns the raw header text into a RequeteHttp, and a ReponseHttp back into header text.
 * analyserEntete cuts the request line at its two spaces, decodes the path, then walks the fields
 * line by line, with the small helpers above it checking characters and numbers. It stops at the
 * first refusal, so the request may be partly filled when the result is not 0. It adds to the
 * field map without clearing it, so the caller passes a request whose map is still empty.
 */
#include "lan/http/message.h"

#include <algorithm>
#include <cctype>

#include "core/texte/casse.h"

namespace natavia::lan {

namespace {

// Champs qui décident de l'accès ou de la longueur : deux valeurs différentes
// lues par deux intermédiaires permettraient de passer un contrôle.
constexpr std::string_view kChampsUniques[] = {"host", "content-length", "authorization", "x-natavia-jeton"};

bool estCaractereDeJeton(unsigned char c) {
  return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool estJeton(std::string_view texte) {
  return !texte.empty() && std::all_of(texte.begin(), texte.end(), [](char c) { return estCaractereDeJeton(c); });
}

std::string_view sansBlancs(std::string_view texte) {
  const auto debut = texte.find_first_not_of(" \t");
  // Without this exit, a value made of blanks alone would call substr with a start beyond the
  // text, which throws.
  if (debut == std::string_view::npos) return {};
  const auto fin = texte.find_last_not_of(" \t");
  return texte.substr(debut, fin - debut + 1);
}

int valeurHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes in a single pass, so "%2541" gives "%41" and not "A". A "+" stays a "+", and `sortie` is
// written only once the whole text has been accepted.
bool decoderPourcent(std::string_view texte, std::string& sortie) {
  std::string octets;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] != '%') {
      octets.push_back(texte[i]);
      continue;
    }
    // Both digits must be present: "%4" has size 2, so 0 + 2 >= 2 refuses it, while "%41" has size
    // 3 and passes.
    if (i + 2 >= texte.size()) return false;
    const int h = valeurHex(texte[i + 1]), l = valeurHex(texte[i + 2]);
    if (h < 0 || l < 0) return false;
    octets.push_back(static_cast<char>(h * 16 + l));
    i += 2;
  }
  sortie = texte::versUtf8(texte::versPointsDeCode(octets));
  return true;
}

// Chiffres décimaux seulement, sans dépassement.
bool lireLongueur(std::string_view texte, std::size_t& longueur) {
  // Eighteen digits stay below 10^18, which a 64-bit size_t holds, so the multiplication below
  // needs no overflow test there.
  if (texte.empty() || texte.size() > 18) return false;
  longueur = 0;
  for (char c : texte) {
    if (c < '0' || c > '9') return false;
    longueur = longueur * 10 + static_cast<std::size_t>(c - '0');
  }
  return true;
}

bool valeurAutorisee(std::string_view valeur) {
  return std::none_of(valeur.begin(), valeur.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // The unsigned value matters: where char is signed, UTF-8 bytes from 0x80 up would be negative
    // and count as control characters. A lone CR or LF is refused here.
    return (u < 0x20 && c != '\t') || u == 0x7F;
  });
}

}  // namespace

// The search is exact, so a name with capitals finds nothing. An absent field and an empty one
// give the same result.
std::string RequeteHttp::entete(const std::string& nomMinuscule) const {
  const auto it = entetes.find(nomMinuscule);
  return it == entetes.end() ? std::string() : it->second;
}

std::string texteStatut(int statut) {
  switch (statut) {
    case 200: return "OK";
    case 204: return "No Content";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 421: return "Misdirected Request";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    // A status without its own case goes out with this phrase beside its own number, so a new
    // status needs its line above.
    default: return "Internal Server Error";
  }
}

ReponseHttp reponseTexte(int statut, std::string corps) {
  ReponseHttp r;
  r.statut = statut;
  r.corps = std::move(corps);
  return r;
}

int analyserEntete(std::string_view entete, RequeteHttp& requete) {
  const auto finLigne = std::min(entete.find("\r\n"), entete.size());
  const std::string_view ligne = entete.substr(0, finLigne);
  const auto espace1 = ligne.find(' ');
  // The test on espace1 keeps npos + 1 from wrapping to 0 and restarting the search at the
  // beginning. For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6
  // characters from position 4.
  const auto espace2 = espace1 == std::string_view::npos ? espace1 : ligne.find(' ', espace1 + 1);
  if (espace2 == std::string_view::npos || ligne.find(' ', espace2 + 1) != std::string_view::npos) return 400;
  const std::string_view methode = ligne.substr(0, espace1);
  const std::string_view cible = ligne.substr(espace1 + 1, espace2 - espace1 - 1);
  const std::string_view version = ligne.substr(espace2 + 1);
  if (!estJeton(methode) || (version != "HTTP/1.1" && version != "HTTP/1.0")) return 400;
  // Only a target starting with "/" passes: a full URL or "*" gets 400.
  if (cible.empty() || cible[0] != '/' || !valeurAutorisee(cible)) return 400;
  requete.methode.assign(methode);
  std::transform(requete.methode.begin(), requete.methode.end(), requete.methode.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // The cut comes before decoding, so an encoded "%3F" stays part of the path instead of opening
  // the query.
  const auto pointInterrogation = cible.find('?');
  if (!decoderPourcent(cible.substr(0, pointInterrogation), requete.chemin)) return 400;
  requete.requete =
      pointInterrogation == std::string_view::npos ? std::string() : std::string(cible.substr(pointInterrogation + 1));

  // With a request line alone, this position is past the end and the loop does not run. An empty
  // line between fields has no colon and is refused with 400.
  std::size_t position = finLigne + 2;
  while (position < entete.size()) {
    const auto fin = std::min(entete.find("\r\n", position), entete.size());
    const std::string_view champ = entete.substr(position, fin - position);
    position = fin + 2;
    const auto deuxPoints = champ.find(':');
    // Un nom suivi d'un blanc ou une ligne repliée seraient lus autrement par un autre serveur.
    if (deuxPoints == std::string_view::npos || !estJeton(champ.substr(0, deuxPoints))) return 400;
    const std::string_view valeur = sansBlancs(champ.substr(deuxPoints + 1));
    if (!valeurAutorisee(valeur)) return 400;
    std::string nom(champ.substr(0, deuxPoints));
    std::transform(nom.begin(), nom.end(), nom.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool unique =
        std::find(std::begin(kChampsUniques), std::end(kChampsUniques), nom) != std::end(kChampsUniques);
    // try_emplace leaves an existing entry as it is, so repeats are joined in order of arrival:
    // "X-A: 1" then "x-a: 2" gives "1, 2". For the names in kChampsUniques, a repeat is refused
    // even when both values are equal.
    auto [it, nouveau] = requete.entetes.try_emplace(nom, valeur);
    if (!nouveau) {
      if (unique) return 400;
      it->second.append(", ").append(valeur);
    }
  }
  // Corps découpé en morceaux : non pris en charge, plutôt que lu de travers.
  if (requete.entetes.count("transfer-encoding")) return 501;
  const auto longueur = requete.entetes.find("content-length");
  if (longueur != requete.entetes.end() && !lireLongueur(longueur->second, requete.longueurCorps)) return 400;
  return 0;
}

std::string serialiserEntete(const ReponseHttp& r) {
  std::string texte = "HTTP/1.1 " + std::to_string(r.statut) + " " + texteStatut(r.statut) + "\r\n";
  texte += "Content-Type: " + r.typeContenu + "\r\n";
  texte += "Content-Length: " + std::to_string(r.corps.size()) + "\r\n";
  texte += "Connection: close\r\n";
  for (const auto& [nom, valeur] : r.entetes) texte += nom + ": " + valeur + "\r\n";
  texte += "\r\n";
  return texte;
}

}  // namespace natavia::lan
