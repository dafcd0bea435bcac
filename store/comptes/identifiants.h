// Identifiants de connexion : rognés et comparés sans égard à la casse.
#pragma once

#include <string>
#include <string_view>

namespace natavia::comptes {

// Retire les blancs ASCII et les espaces insécables des deux bouts.
std::string rogner(std::string_view texte);

// Minuscules des lettres ASCII et latines accentuées (Latin-1 et Latin étendu A) ;
// le reste est laissé tel quel.
std::string enMinuscules(std::string_view utf8);

// Six chiffres ASCII exactement.
bool estPinValide(std::string_view pin);

}  // namespace natavia::comptes
