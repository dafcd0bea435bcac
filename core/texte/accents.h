// Lettres latines accentuées ramenées à leur lettre de base (décomposition canonique
// puis retrait des diacritiques), pour les noms de dossier et la recherche.
#pragma once

#include <string>
#include <string_view>

namespace natavia::texte {

// Texte UTF-8 sans ses diacritiques : "Évolution" -> "Evolution", "ç" -> "c".
// Les caractères sans décomposition latine restent tels quels.
std::string retirerAccents(std::string_view utf8);

// enMinuscules(retirerAccents(utf8)) en un seul passage, pour la recherche et le tri
// des listes, qui y passent chaque fiche.
std::string sansAccentsEnMinuscules(std::string_view utf8);

}  // namespace natavia::texte
