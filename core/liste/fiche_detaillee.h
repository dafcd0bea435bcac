// Fiche détaillée d'un enregistrement : titre, version, pastille de statut et
// paires libellé / valeur rangées deux par deux quand elles sont courtes.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/modules/modules.h"

namespace natavia::liste {

// {titre, version, statut: {texte, couleur} | null, lignes: [[{cle, libelle, texte, badge?, pleineLargeur}]]}
nlohmann::json ficheDetaillee(const modules::DefinitionModule& m, const nlohmann::json& fiche,
                              const std::string& devise);

}  // namespace natavia::liste
