// Comparaison de numéros de version "2.10.0" : trois parties décimales, "v" initial ignoré.
#pragma once

#include <string_view>

namespace natavia::maj {

// 1 si a > b, -1 si a < b, 0 sinon ; une partie sans chiffre en tête vaut 0, une partie absente aussi.
int comparerVersions(std::string_view a, std::string_view b);

}  // namespace natavia::maj
