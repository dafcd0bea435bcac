// Règle de nom de l'hôte pour les dossiers et fichiers enregistrés.
#pragma once

#include <string>
#include <string_view>

namespace natavia::hote {

// Garde lettres et chiffres ASCII, blanc, "_", "-", "." ; tout autre caractère
// (y compris chaque caractère UTF-8 non ASCII) devient un seul "_". Retire ensuite
// les blancs puis les points en tête et en fin ; vide -> repli.
std::string nettoyerNom(std::string_view nom, std::string_view repli);

}  // namespace natavia::hote
