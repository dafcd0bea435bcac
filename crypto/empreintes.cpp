#include "crypto/empreintes.h"

#include <openssl/evp.h>

#include <array>

#include "crypto/hex.h"

namespace natavia::crypto {

std::optional<std::string> sha256Hex(std::span<const std::uint8_t> octets) {
  std::array<std::uint8_t, 32> resume{};
  unsigned int longueur = 0;
  if (EVP_Digest(octets.data(), octets.size(), resume.data(), &longueur, EVP_sha256(), nullptr) != 1 ||
      longueur != resume.size()) {
    return std::nullopt;
  }
  return enHex(resume);
}

std::optional<std::string> sha256Hex(std::string_view texte) {
  return sha256Hex(std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()));
}

}  // namespace natavia::crypto
