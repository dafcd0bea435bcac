// Opérations du noyau de l'écran des paramètres (branchées dans core/api/operations.cpp).
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::parametres {

nlohmann::json opSectionAffichage(const nlohmann::json& arguments);
nlohmann::json opModifierDensite(const nlohmann::json& arguments);
nlohmann::json opDimensionsVisuel(const nlohmann::json& arguments);

}  // namespace natavia::parametres
