// Base64 standard (avec "=") : les fichiers passent le pont de l'hôte sous cette forme.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace natavia::csv {

std::string versBase64(std::string_view octets);

// Ignore tabulations, sauts de ligne et blancs, s'arrête au premier "=", ignore les
// bits restants. Tout autre caractère hors de l'alphabet standard donne nullopt.
std::optional<std::string> decoderBase64(std::string_view texte);

}  // namespace natavia::csv
