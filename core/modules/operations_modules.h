// Opérations du noyau sur les modules (branchées dans core/api/operations.cpp).
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::modules {

nlohmann::json opDefinitionsModules(const nlohmann::json& arguments);
nlohmann::json opNouvelleFiche(const nlohmann::json& arguments);
nlohmann::json opCalculerFiche(const nlohmann::json& arguments);
nlohmann::json opIndicateurs(const nlohmann::json& arguments);

}  // namespace natavia::modules
