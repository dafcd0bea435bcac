// Opérations du noyau sur le CSV d'un module (branchées dans core/api/operations.cpp).
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::csv {

nlohmann::json opExporterCsv(const nlohmann::json& arguments);
nlohmann::json opImporterCsv(const nlohmann::json& arguments);

}  // namespace natavia::csv
