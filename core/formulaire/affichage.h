// Format d'affichage d'une valeur de fiche pour les listes, les fiches
// détaillées, les documents et les partages.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/modules/modules.h"

namespace natavia::formulaire {

// Montant dans la devise, "—" pour une valeur vide, kilomètres, pourcentages,
// nombres au format français, sinon le texte rogné.
std::string formaterPourAffichage(const modules::DefinitionChamp& champ, const nlohmann::json& valeur,
                                  const std::string& devise);

bool estValeurVide(const nlohmann::json& valeur);  // absente, null ou texte blanc

}  // namespace natavia::formulaire
