#include "crypto/aleatoire.h"

#include <gcrypt.h>

#include "crypto/bibliotheque.h"
#include "crypto/hex.h"

namespace natavia::crypto {

std::optional<std::vector<std::uint8_t>> octetsAleatoires(std::size_t nombre) {
  if (!bibliothequePrete()) return std::nullopt;
  std::vector<std::uint8_t> octets(nombre);
  if (nombre > 0) gcry_randomize(octets.data(), nombre, GCRY_STRONG_RANDOM);
  return octets;
}

std::optional<std::string> octetsAleatoiresHex(std::size_t nombre) {
  auto octets = octetsAleatoires(nombre);
  if (!octets) return std::nullopt;
  return enHex(*octets);
}

std::optional<std::string> genererSelHex(std::size_t nombre) { return octetsAleatoiresHex(nombre); }

std::optional<std::uint32_t> entierAleatoire32() {
  auto octets = octetsAleatoires(4);
  if (!octets) return std::nullopt;
  const auto& o = *octets;
  return (std::uint32_t{o[0]} << 24) | (std::uint32_t{o[1]} << 16) | (std::uint32_t{o[2]} << 8) | std::uint32_t{o[3]};
}

// Un identifiant doit être unique et imprévisible, pas secret : le générateur de nonces de
// libgcrypt suffit et coûte bien moins qu'un tirage « fort » (trois par enregistrement).
std::optional<std::string> uuidV4() {
  if (!bibliothequePrete()) return std::nullopt;
  std::vector<std::uint8_t> o(16);
  gcry_create_nonce(o.data(), o.size());
  o[6] = static_cast<std::uint8_t>((o[6] & 0x0F) | 0x40);  // version 4
  o[8] = static_cast<std::uint8_t>((o[8] & 0x3F) | 0x80);  // variante RFC 4122
  std::string hex = enHex(o);
  return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-' +
         hex.substr(20, 12);
}

}  // namespace natavia::crypto
