// Opérations du noyau pour la mise en page des documents A4.
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::documents {

nlohmann::json opGabaritPage(const nlohmann::json& arguments);    // {orientation}
nlohmann::json opDefinitionPdf(const nlohmann::json& arguments);  // {options}

}  // namespace natavia::documents
