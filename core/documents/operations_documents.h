// Opérations du noyau pour la mise en page des documents A4.
#pragma once

#include <nlohmann/json.hpp>

#include "core/api/operations.h"

namespace natavia::documents {

// Toutes les opérations des documents (table documentée dans table_documents.cpp).
const noyau::TableOperations& operationsDocuments();

nlohmann::json opGabaritPage(const nlohmann::json& arguments);    // {orientation}
nlohmann::json opDefinitionPdf(const nlohmann::json& arguments);  // {options}

// L'argument `options` d'une opération de document ; refusé s'il n'est pas un objet.
const nlohmann::json& argumentOptions(const nlohmann::json& arguments);

}  // namespace natavia::documents
