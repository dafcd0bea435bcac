/*
 * Tries the manifest's signature against each key in turn and stops at the first that verifies. An
 * empty key list gives false.
 */
#include "host/mises_a_jour/signature_manifeste.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "crypto/signature.h"

namespace natavia::hote {

bool signatureVerifiee(const maj::ManifesteAVerifier& m, const std::vector<std::string>& cles) {
  crypto::SignatureEd25519 signature{};
  std::copy(m.signature.begin(), m.signature.end(), signature.begin());
  const std::span message(reinterpret_cast<const std::uint8_t*>(m.texteSigne.data()), m.texteSigne.size());
  for (const auto& texte : cles) {
    const auto octets = maj::decoderBase64Url(texte);
    // An unusable key is passed over rather than ending the search, so one bad entry does not
    // disable the keys after it.
    if (!octets || octets->size() != crypto::kTailleClePubliqueEd25519) continue;
    crypto::ClePubliqueEd25519 cle{};
    std::copy(octets->begin(), octets->end(), cle.begin());
    if (crypto::signatureEd25519Valide(message, signature, cle)) return true;
  }
  return false;
}

}  // namespace natavia::hote
