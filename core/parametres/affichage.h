// Section « Affichage » de l'écran des paramètres : curseurs de densité des
// formulaires du compte, leurs libellés et la carte d'aperçu, selon la disposition.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace natavia::parametres {

// {titre, hauteurChampPx, espacementLibellePx, bornes:{hauteur:[min,max], ecart:[min,max]},
//  libelleHauteur, libelleEcart, titreApercu, libelleExemple, exemple, retablir,
//  misesAJour (bouton vers l'écran des mises à jour, point de rappel), titreRappelMaj}
nlohmann::json sectionAffichage(const nlohmann::json& preferences, const std::string& compteId, bool telephone);

}  // namespace natavia::parametres
