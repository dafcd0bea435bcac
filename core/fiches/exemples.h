// Fiches d'exemple : identifiants fixes, si bien que les charger deux fois ne
// crée rien la seconde fois.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "core/modules/modules.h"

namespace natavia::fiches {

using json = nlohmann::json;

// "ex-<module id>-<n>", n compté à partir de 1.
std::string idExemple(const std::string& moduleId, std::size_t n);

// Copie des valeurs de l'exemple, champs "calcule" calculés, puis les champs communs
// (op_uuid "op-<id>", version 1, est_exemple vrai, est_formation faux).
json ficheExemple(const modules::DefinitionModule& module, std::size_t n, const json& valeurs,
                  const std::string& maintenant);

}  // namespace natavia::fiches
