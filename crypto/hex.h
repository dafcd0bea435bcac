// Écriture hexadécimale en minuscules et lecture tolérante à la casse.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace natavia::crypto {

std::string enHex(std::span<const std::uint8_t> octets);

// Vide quand le texte est de longueur impaire ou contient autre chose que [0-9a-fA-F].
std::optional<std::vector<std::uint8_t>> depuisHex(std::string_view texte);

}  // namespace natavia::crypto
