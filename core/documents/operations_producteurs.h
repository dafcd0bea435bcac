// Opérations du noyau qui produisent, prévisualisent, impriment et partagent les
// documents A4 (table documentée dans table_documents.cpp).
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::documents {

nlohmann::json opOptionsModule(const nlohmann::json& arguments);
nlohmann::json opOptionsFicheVierge(const nlohmann::json& arguments);
nlohmann::json opRapportSynthese(const nlohmann::json& arguments);
nlohmann::json opPageImpression(const nlohmann::json& arguments);
nlohmann::json opApercuDocument(const nlohmann::json& arguments);
nlohmann::json opZoomApercu(const nlohmann::json& arguments);
nlohmann::json opPasZoom(const nlohmann::json& arguments);
nlohmann::json opRecapitulatifWhatsApp(const nlohmann::json& arguments);
nlohmann::json opAdresseWhatsApp(const nlohmann::json& arguments);
nlohmann::json opNomFichierPdf(const nlohmann::json& arguments);

}  // namespace natavia::documents
