// Textes saisis dans les écrans de session : rognage et minuscules, pour comparer
// les identifiants sans égard à la casse (les mêmes règles que les formulaires).
#pragma once

#include <string>
#include <string_view>

#include "core/texte/casse.h"

namespace natavia::navigation {

using texte::enMinuscules;
using texte::rogner;

// Six chiffres ASCII exactement.
bool estPinComplet(std::string_view pin);

}  // namespace natavia::navigation
