// Signatures Ed25519 des manifestes de mise à jour. L'application ne fait que vérifier ;
// la signature sert à la procédure de publication, avec une clé privée lue hors du dépôt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace natavia::crypto {

inline constexpr std::size_t kTailleClePubliqueEd25519 = 32;
inline constexpr std::size_t kTailleSignatureEd25519 = 64;

using ClePubliqueEd25519 = std::array<std::uint8_t, kTailleClePubliqueEd25519>;
using SignatureEd25519 = std::array<std::uint8_t, kTailleSignatureEd25519>;
using GraineEd25519 = std::array<std::uint8_t, kTailleClePubliqueEd25519>;  // clé privée (RFC 8032)

// Vrai seulement si la signature est celle du message sous cette clé ; une clé ou une
// signature mal formée, comme une panne de libgcrypt, donne faux.
bool signatureEd25519Valide(std::span<const std::uint8_t> message, const SignatureEd25519& signature,
                            const ClePubliqueEd25519& cle);

// Signature du message par la graine ; vide si libgcrypt échoue.
std::optional<SignatureEd25519> signerEd25519(std::span<const std::uint8_t> message, const GraineEd25519& graine);

}  // namespace natavia::crypto
