#include "crypto/empreintes.h"

#include <gcrypt.h>

#include <array>

#include "crypto/bibliotheque.h"
#include "crypto/hex.h"

namespace natavia::crypto {

std::optional<std::string> sha256Hex(std::span<const std::uint8_t> octets) {
  if (!bibliothequePrete()) return std::nullopt;
  std::array<std::uint8_t, 32> resume{};
  gcry_md_hash_buffer(GCRY_MD_SHA256, resume.data(), octets.data(), octets.size());
  return enHex(resume);
}

std::optional<std::string> sha256Hex(std::string_view texte) {
  return sha256Hex(std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()));
}

}  // namespace natavia::crypto
