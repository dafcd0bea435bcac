// Base64 standard (avec "=") : les fichiers passent le pont de l'hôte sous cette forme.
#pragma once

#include <string>
#include <string_view>

namespace natavia::csv {

std::string versBase64(std::string_view octets);

}  // namespace natavia::csv
