// Liste des interfaces par getifaddrs.
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include "lan/wifi/interfaces.h"

namespace natavia::lan {

std::vector<std::string> adressesIpv4Locales() {
  std::vector<std::string> adresses;
  ifaddrs* liste = nullptr;
  if (::getifaddrs(&liste) != 0) return adresses;
  for (const ifaddrs* i = liste; i; i = i->ifa_next) {
    // An interface may have no address at all, and the family must be checked before the cast to
    // sockaddr_in.
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    char texte[INET_ADDRSTRLEN] = {};
    const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
    // No interface flag is examined, so the loopback address is listed too. A failed getifaddrs
    // gives an empty list.
    if (::inet_ntop(AF_INET, &ipv4->sin_addr, texte, sizeof texte)) adresses.emplace_back(texte);
  }
  ::freeifaddrs(liste);
  return adresses;
}

}  // namespace natavia::lan
