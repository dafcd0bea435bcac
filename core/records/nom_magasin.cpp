/*
 * Derives a store name from the package identifier, byte by byte: "com.orvane.natavia" gives
 * "orvane_com_orvane_natavia".
 */
#include "core/records/nom_magasin.h"

namespace natavia::fiches {

std::string nomMagasin(const std::string& identifiantPaquet) {
  std::string nom = "orvane_";
  for (char c : identifiantPaquet) {
    const bool alphanumerique = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    nom.push_back(alphanumerique ? c : '_');
  }
  return nom;
}

}  // namespace natavia::fiches
