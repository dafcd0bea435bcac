/*
 * Checks a Host value by cutting it at its last colon, reading the port, then the address as four
 * numbers. Both go through nombreCanonique, so an address has a single accepted spelling and the
 * final search in `adresses` can be a plain text comparison.
 */
#include "lan/http/hote.h"

#include <algorithm>

namespace natavia::lan {

namespace {

// Nombre décimal sans zéro de tête ni signe, au plus `maximum`.
bool nombreCanonique(std::string_view texte, unsigned maximum, unsigned& valeur) {
  if (texte.empty() || texte.size() > 5 || (texte.size() > 1 && texte[0] == '0')) return false;
  valeur = 0;
  for (char c : texte) {
    if (c < '0' || c > '9') return false;
    valeur = valeur * 10 + static_cast<unsigned>(c - '0');
  }
  return valeur <= maximum;
}

// Les navigateurs écrivent une adresse IPv4 en quatre nombres décimaux canoniques.
bool estIpv4Litterale(std::string_view texte) {
  for (int partie = 0; partie < 4; ++partie) {
    const auto point = partie < 3 ? texte.find('.') : texte.size();
    unsigned octet = 0;
    if (point == std::string_view::npos || !nombreCanonique(texte.substr(0, point), 255, octet)) return false;
    // The fourth part runs to the end of the text, so point + 1 passes the size and is clamped:
    // remove_prefix must not go beyond the view. With "1.2.3.4.5" that part is "4.5", refused for
    // its dot.
    texte.remove_prefix(std::min(point + 1, texte.size()));
  }
  return true;
}

}  // namespace

bool hoteAutorise(std::string_view host, std::uint16_t port, const std::vector<std::string>& adresses) {
  const auto deuxPoints = host.rfind(':');
  const std::string_view nom = host.substr(0, deuxPoints);
  unsigned portDemande = 80;
  if (deuxPoints != std::string_view::npos && !nombreCanonique(host.substr(deuxPoints + 1), 65535, portDemande))
    return false;
  if (portDemande != port || !estIpv4Litterale(nom)) return false;
  return adresses.empty() || std::find(adresses.begin(), adresses.end(), nom) != adresses.end();
}

}  // namespace natavia::lan
