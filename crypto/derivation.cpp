#include "crypto/derivation.h"

#include <openssl/evp.h>

#include <array>
#include <climits>

#include "crypto/hex.h"

namespace natavia::crypto {

std::optional<std::string> deriverEmpreinte(std::string_view secret, std::string_view selHex, unsigned iterations) {
  auto sel = depuisHex(selHex);
  if (!sel || iterations == 0 || iterations > INT_MAX || secret.size() > INT_MAX) return std::nullopt;
  std::array<std::uint8_t, 32> cle{};
  if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), sel->data(), static_cast<int>(sel->size()),
                        static_cast<int>(iterations), EVP_sha256(), static_cast<int>(cle.size()), cle.data()) != 1) {
    return std::nullopt;
  }
  return enHex(cle);
}

}  // namespace natavia::crypto
