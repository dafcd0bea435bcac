// Opérations de l'activité mensuelle (table : core/api/operations.cpp).
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::activite {

// All operations share one signature, whole argument object in and JSON reply out, which lets a
// single table hold them.
nlohmann::json opActiviteMensuelle(const nlohmann::json& arguments);
nlohmann::json opClesActivite(const nlohmann::json& arguments);
nlohmann::json opIndicateursMensuels(const nlohmann::json& arguments);
nlohmann::json opMoisRapport(const nlohmann::json& arguments);
// Throws Echec (ArgumentInvalide) when the frame is outside its limits.
nlohmann::json opGraphiquesActivite(const nlohmann::json& arguments);
nlohmann::json opRapportMensuel(const nlohmann::json& arguments);
nlohmann::json opControlerDistrict(const nlohmann::json& arguments);
nlohmann::json opExportDistrict(const nlohmann::json& arguments);

}  // namespace natavia::activite
