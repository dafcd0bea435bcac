// Rapport de synthèse du tableau de bord : une ligne par module (dossiers hors
// formation et indicateurs clés), les totaux et l'identité de l'organisation.
#pragma once

#include <nlohmann/json.hpp>

#include "core/documents/options_module.h"

namespace natavia::documents {

// `tables` : id de module → ses fiches (magasin ou instantané) ; un module absent n'en a aucune.
nlohmann::json rapportSynthese(const nlohmann::json& tables, bool secondaire, const EnTeteDocument& entete);

}  // namespace natavia::documents
