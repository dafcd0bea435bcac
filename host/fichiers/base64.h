// Décodage Base64 tolérant des contenus envoyés par l'interface.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace natavia::hote {

// Ignore tabulations, sauts de ligne et blancs, s'arrête au premier "=", ignore les
// bits restants. Tout autre caractère hors de l'alphabet standard donne nullopt.
std::optional<std::string> decoderBase64(std::string_view texte);

}  // namespace natavia::hote
