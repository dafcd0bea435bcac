// Opérations du noyau sur les réglages de l'organisation (branchées dans core/api/operations.cpp).
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::structure {

nlohmann::json opStructureParDefaut(const nlohmann::json& arguments);
nlohmann::json opFusionnerStructure(const nlohmann::json& arguments);

}  // namespace natavia::structure
