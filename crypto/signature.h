// Vérification des signatures Ed25519 (manifestes de mise à jour). Aucune clé privée
// ne vit dans l'application : elle ne fait que vérifier.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace natavia::crypto {

inline constexpr std::size_t kTailleClePubliqueEd25519 = 32;
inline constexpr std::size_t kTailleSignatureEd25519 = 64;

using ClePubliqueEd25519 = std::array<std::uint8_t, kTailleClePubliqueEd25519>;
using SignatureEd25519 = std::array<std::uint8_t, kTailleSignatureEd25519>;

// Vrai seulement si la signature est celle du message sous cette clé ; une clé ou une
// signature mal formée, comme une panne de libgcrypt, donne faux.
bool signatureEd25519Valide(std::span<const std::uint8_t> message, const SignatureEd25519& signature,
                            const ClePubliqueEd25519& cle);

}  // namespace natavia::crypto
