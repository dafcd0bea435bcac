// « Rapport mensuel d'activités » : le dernier mois d'une activité (ses indicateurs par
// registre, avec leur définition), les diagrammes des mois qui le précèdent, l'identité
// et la signature de l'organisation, en OptionsDocument.
#pragma once

#include <nlohmann/json.hpp>

#include "core/activite/activite.h"
#include "core/documents/options_module.h"

namespace natavia::activite {

nlohmann::json rapportMensuel(const ActiviteLue& a, const documents::EnTeteDocument& entete);

}  // namespace natavia::activite
