/*
 * Picks from a list of IPv4 texts the one to announce: the first private address wins, else the
 * first other usable one, else the loopback address.
 */
#include "core/wifi/adresse.h"

#include <array>
#include <cstdio>
#include <optional>

namespace natavia::wifi {

namespace {

std::optional<std::array<int, 4>> octets(const std::string& adresse) {
  std::array<int, 4> o{};
  char reste = 0;
  if (std::sscanf(adresse.c_str(), "%d.%d.%d.%d%c", &o[0], &o[1], &o[2], &o[3], &reste) != 4) return std::nullopt;
  for (int v : o)
    if (v < 0 || v > 255) return std::nullopt;
  return o;
}

bool estPrivee(const std::array<int, 4>& o) {
  return o[0] == 10 || (o[0] == 172 && o[1] >= 16 && o[1] <= 31) || (o[0] == 192 && o[1] == 168);
}

}  // namespace

std::string adresseAnnoncee(const std::vector<std::string>& adressesIpv4) {
  std::optional<std::string> autre;
  for (const auto& adresse : adressesIpv4) {
    const auto o = octets(adresse);
    if (!o) continue;
    // Rules out 0.x, loopback, link-local 169.254.x, and multicast or reserved ranges from 224 up.
    const bool exclue = (*o)[0] == 0 || (*o)[0] == 127 || ((*o)[0] == 169 && (*o)[1] == 254) || (*o)[0] >= 224;
    if (exclue) continue;
    if (estPrivee(*o)) return adresse;
    if (!autre) autre = adresse;
  }
  return autre.value_or("127.0.0.1");
}

}  // namespace natavia::wifi
