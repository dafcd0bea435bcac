// Opérations du noyau sur le produit lui-même : sa fiche « À propos ».
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::produit {

nlohmann::json opAPropos(const nlohmann::json& arguments);

}  // namespace natavia::produit
