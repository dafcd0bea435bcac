// Textes saisis dans les écrans de session : rognage et minuscules, pour comparer
// les identifiants sans égard à la casse.
#pragma once

#include <string>
#include <string_view>

namespace natavia::navigation {

// Retire les blancs ASCII et les espaces insécables (U+00A0) des deux bouts.
std::string rogner(std::string_view texte);

// Minuscules des lettres ASCII et latines (Latin-1, Latin étendu A) ; le reste tel quel.
std::string enMinuscules(std::string_view utf8);

// Six chiffres ASCII exactement.
bool estPinComplet(std::string_view pin);

}  // namespace natavia::navigation
