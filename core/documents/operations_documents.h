// Opérations du noyau pour la mise en page des documents A4.
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::documents {

nlohmann::json opGabaritPage(const nlohmann::json& arguments);    // {orientation}
nlohmann::json opDefinitionPdf(const nlohmann::json& arguments);  // {options}

// L'argument `options` d'une opération de document ; refusé s'il n'est pas un objet.
const nlohmann::json& argumentOptions(const nlohmann::json& arguments);

}  // namespace natavia::documents
