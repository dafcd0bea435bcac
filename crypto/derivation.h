// La dérivation unique des codes PIN et des mots de passe, sur tous les appareils :
// PBKDF2-HMAC-SHA-256, 32 octets, en hexadécimal minuscule.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "crypto/chiffrement.h"

namespace natavia::crypto {

inline constexpr unsigned kIterationsDerivation = 600000;

// Le secret est pris en octets UTF-8 ; le sel est décodé de son texte hexadécimal.
// Vide si le sel est vide ou n'est pas un hexadécimal valide, si le nombre d'itérations
// est nul ou si libgcrypt échoue : un compte sans sel ne peut donc pas se connecter.
std::optional<std::string> deriverEmpreinte(std::string_view secret, std::string_view selHex,
                                            unsigned iterations = kIterationsDerivation);

// Clé AES-256 des sauvegardes : PBKDF2-HMAC-SHA-256 sur les octets UTF-8 de la phrase
// et les octets du sel. Vide si le sel est vide, si le nombre d'itérations est nul ou
// si libgcrypt échoue.
std::optional<CleAes> deriverCleAes(std::string_view phrase, std::span<const std::uint8_t> sel,
                                    unsigned iterations = kIterationsDerivation);

}  // namespace natavia::crypto
