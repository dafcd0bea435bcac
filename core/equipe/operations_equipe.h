// Opérations du noyau sur les rôles (branchées dans core/api/operations.cpp).
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::equipe {

nlohmann::json opDroitsDuRole(const nlohmann::json& arguments);
nlohmann::json opLibelleRole(const nlohmann::json& arguments);

}  // namespace natavia::equipe
