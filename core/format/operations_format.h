// Opérations du noyau sur l'argent et les pays (branchées dans core/api/operations.cpp).
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::format {

nlohmann::json opFormaterMontant(const nlohmann::json& arguments);
nlohmann::json opMontantEnLettres(const nlohmann::json& arguments);
nlohmann::json opPays(const nlohmann::json& arguments);
nlohmann::json opPaysDuCode(const nlohmann::json& arguments);
nlohmann::json opAppliquerPays(const nlohmann::json& arguments);

}  // namespace natavia::format
