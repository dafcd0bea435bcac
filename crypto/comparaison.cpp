/*
 * Compares two strings in a time that depends on their length, not on their content.
 */
#include "crypto/comparaison.h"

#include <openssl/crypto.h>

namespace natavia::crypto {

bool egauxEnTempsConstant(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace natavia::crypto
