#include "core/fiches/nom_magasin.h"

namespace natavia::fiches {

std::string nomMagasin(const std::string& identifiantPaquet) {
  std::string nom = "orvane_";
  for (char c : identifiantPaquet) {
    const auto octet = static_cast<unsigned char>(c);
    const bool alphanumerique = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (alphanumerique) {
      nom.push_back(c);
    } else if ((octet & 0xC0) != 0x80) {
      // Un caractère compte comme une unité UTF-16, à la manière de la page :
      // ses octets de suite ne donnent rien, un caractère hors du plan de base en donne deux.
      nom.append(octet >= 0xF0 ? "__" : "_");
    }
  }
  return nom;
}

}  // namespace natavia::fiches
