/*
 * Converts bytes to hexadecimal text and back, high digit first. An empty input gives an empty
 * result in both directions, not a failure.
 */
#include "crypto/hex.h"

namespace natavia::crypto {

namespace {

// Returns 0 to 15, or -1 so that the caller can tell a bad character from the digit 0.
int valeurChiffre(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string enHex(std::span<const std::uint8_t> octets) {
  static constexpr char kChiffres[] = "0123456789abcdef";
  std::string texte;
  texte.reserve(octets.size() * 2);
  for (std::uint8_t o : octets) {
    texte.push_back(kChiffres[o >> 4]);
    texte.push_back(kChiffres[o & 0x0F]);
  }
  return texte;
}

std::optional<std::vector<std::uint8_t>> depuisHex(std::string_view texte) {
  if (texte.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> octets;
  octets.reserve(texte.size() / 2);
  for (std::size_t i = 0; i < texte.size(); i += 2) {
    int haut = valeurChiffre(texte[i]);
    int bas = valeurChiffre(texte[i + 1]);
    if (haut < 0 || bas < 0) return std::nullopt;
    // "7f" gives 7 * 16 + 15 = 127; two valid digits never exceed 255.
    octets.push_back(static_cast<std::uint8_t>(haut * 16 + bas));
  }
  return octets;
}

}  // namespace natavia::crypto
