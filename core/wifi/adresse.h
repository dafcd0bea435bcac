// Adresse IPv4 annoncée aux collaborateurs, choisie dans la liste des interfaces
// de la machine : une adresse privée d'abord, boucle locale et lien local écartés.
#pragma once

#include <string>
#include <vector>

namespace natavia::wifi {

// "127.0.0.1" quand aucune adresse ne convient.
std::string adresseAnnoncee(const std::vector<std::string>& adressesIpv4);

}  // namespace natavia::wifi
