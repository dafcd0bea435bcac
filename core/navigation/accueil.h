// Tableau de bord (écran "accueil") : titre, session, cartes et accès rapide,
// calculés à partir de l'identité, du compte connecté et des compteurs par module.
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::navigation {

struct ContexteAccueil {
  nlohmann::json structure;  // stockée ; fusionnée ici sur les défauts
  nlohmann::json compte;     // vue publique du compte connecté
  nlohmann::json compteurs;  // moduleId → nombre de fiches hors formation
  bool secondaire = false;
  bool enLigne = true;  // appareil secondaire : serveur joignable
};

// {titre, nomComplet, puces, total, afficherExemples, indicateurs:[{libelle, valeur}],
//  accesRapide:[{moduleId, nom, nomCourt, icone, nombre}]}
nlohmann::json tableauDeBord(const ContexteAccueil& contexte);

}  // namespace natavia::navigation
