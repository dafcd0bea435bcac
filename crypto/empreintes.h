// Empreinte SHA-256 d'un texte UTF-8, en 64 caractères hexadécimaux minuscules.
// C'est l'empreinte qui chaîne le journal d'audit et contrôle les fichiers de mise à jour.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace natavia::crypto {

// Vide seulement si libgcrypt est absente ou trop ancienne.
std::optional<std::string> sha256Hex(std::string_view texte);
std::optional<std::string> sha256Hex(std::span<const std::uint8_t> octets);
// Flux lu jusqu'au bout par blocs (un installeur ne passe pas en mémoire) ; vide si la lecture échoue.
std::optional<std::string> sha256Hex(std::istream& flux);

}  // namespace natavia::crypto
