// Calcul des champs "calcule" : la formule est une donnée nommée, évaluée ici.
#pragma once

#include <nlohmann/json.hpp>

#include "core/modules/modules.h"

namespace natavia::modules {

// Valeur de la formule sur les valeurs actuelles de la fiche (nombre JSON).
nlohmann::json evaluerFormule(const FormuleCalcul& formule, const nlohmann::json& fiche);

}  // namespace natavia::modules
