// Casse et longueur des textes UTF-8 comme les voit un utilisateur : lettres
// latines (accentuées comprises), grecques et cyrilliques ; le reste inchangé.
#pragma once

#include <string>
#include <string_view>

namespace natavia::texte {

std::u32string versPointsDeCode(std::string_view utf8);  // octet invalide : U+FFFD
std::string versUtf8(std::u32string_view points);

bool estMajuscule(char32_t c);
// Minuscule d'un point de code ; ses octets UTF-8 restent aussi nombreux.
char32_t minusculeDe(char32_t c);
std::string enMinuscules(std::string_view utf8);
std::string enMajuscules(std::string_view utf8);
std::string premiereEnMajuscule(std::string_view utf8);

// Nombre de caractères (points de code), comme les longueurs lues à l'écran.
std::size_t nombreCaracteres(std::string_view utf8);

// Blancs ASCII et espaces insécables retirés aux deux bouts.
std::string rogner(std::string_view utf8);

// Sans aucune partie entre parenthèses, rogné : "Terme (SA)" -> "Terme".
std::string sansParentheses(std::string_view utf8);

}  // namespace natavia::texte
