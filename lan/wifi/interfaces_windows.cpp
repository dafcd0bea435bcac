// Liste des interfaces par GetAdaptersAddresses (cartes actives seulement).
#include <winsock2.h>
// Après winsock2.h, qui définit les types qu'ils emploient.
#include <iphlpapi.h>
#include <ws2tcpip.h>

#include <vector>

#include "lan/wifi/interfaces.h"

namespace natavia::lan {

std::vector<std::string> adressesIpv4Locales() {
  std::vector<std::string> adresses;
  ULONG taille = 16 * 1024;
  std::vector<unsigned char> tampon;
  ULONG code = ERROR_BUFFER_OVERFLOW;
  // The code starts as an overflow so that the first pass runs. When the buffer is too small, the
  // call puts the size it needs in `taille` and the next pass grows to it. Several tries are
  // allowed because the list can lengthen between two calls; a third overflow ends in an empty
  // list.
  for (int essai = 0; essai < 3 && code == ERROR_BUFFER_OVERFLOW; ++essai) {
    tampon.resize(taille);
    code = GetAdaptersAddresses(AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
                                nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(tampon.data()), &taille);
  }
  if (code != NO_ERROR) return adresses;
  // The entries and their addresses point into `tampon`, which must be neither resized nor
  // released during the walk.
  for (auto* carte = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(tampon.data()); carte; carte = carte->Next) {
    if (carte->OperStatus != IfOperStatusUp) continue;
    for (auto* a = carte->FirstUnicastAddress; a; a = a->Next) {
      if (!a->Address.lpSockaddr || a->Address.lpSockaddr->sa_family != AF_INET) continue;
      char texte[INET_ADDRSTRLEN] = {};
      const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(a->Address.lpSockaddr);
      if (inet_ntop(AF_INET, &ipv4->sin_addr, texte, sizeof texte)) adresses.emplace_back(texte);
    }
  }
  return adresses;
}

}  // namespace natavia::lan
