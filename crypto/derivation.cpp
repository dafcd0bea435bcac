/*
 * Derives 32 bytes from a secret and a salt with PBKDF2. The text form decodes its hexadecimal
 * salt, calls the byte form and encodes the result, so both give the same key for the same inputs.
 */
#include "crypto/derivation.h"

#include <gcrypt.h>

#include "crypto/bibliotheque.h"
#include "crypto/hex.h"

namespace natavia::crypto {

std::optional<CleAes> deriverCleAes(std::string_view secret, std::span<const std::uint8_t> sel, unsigned iterations) {
  if (sel.empty() || iterations == 0 || !bibliothequePrete()) return std::nullopt;
  CleAes cle{};
  // Un secret vide reste dérivable : libgcrypt veut seulement un pointeur valide.
  static constexpr char kVide = '\0';
  const char* donnees = secret.empty() ? &kVide : secret.data();
  if (gcry_kdf_derive(donnees, secret.size(), GCRY_KDF_PBKDF2, GCRY_MD_SHA256, sel.data(), sel.size(), iterations,
                      cle.size(), cle.data()) != 0) {
    return std::nullopt;
  }
  return cle;
}

std::optional<std::string> deriverEmpreinte(std::string_view secret, std::string_view selHex, unsigned iterations) {
  auto sel = depuisHex(selHex);
  // Invalid hexadecimal stops here, while an empty text decodes to zero bytes and is refused by
  // deriverCleAes.
  if (!sel) return std::nullopt;
  auto cle = deriverCleAes(secret, *sel, iterations);
  if (!cle) return std::nullopt;
  return enHex(*cle);
}

}  // namespace natavia::crypto
