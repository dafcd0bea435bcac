// Textes saisis dans les écrans de session : rognage et minuscules, pour comparer
// les identifiants sans égard à la casse (les mêmes règles que les formulaires).
#pragma once

#include <string>
#include <string_view>

#include "core/forms/casse.h"

namespace natavia::navigation {

using formulaire::enMinuscules;
using formulaire::rogner;

// Six chiffres ASCII exactement.
bool estPinComplet(std::string_view pin);

}  // namespace natavia::navigation
