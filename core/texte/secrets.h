// Comparaison de secrets (empreintes, jetons) dont la durée ne dépend pas du contenu.
#pragma once

#include <string_view>

namespace natavia::texte {

// La longueur, elle, n'est pas secrète : deux longueurs différentes sont inégales d'emblée.
bool egauxEnTempsConstant(std::string_view a, std::string_view b);

}  // namespace natavia::texte
