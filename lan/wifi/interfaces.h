// Adresses IPv4 des interfaces de la machine, lues dans la liste du système
// (aucun paquet envoyé). Une version par plateforme.
#pragma once

#include <string>
#include <vector>

namespace natavia::lan {

std::vector<std::string> adressesIpv4Locales();

}  // namespace natavia::lan
