// Opérations du noyau des mises à jour : adresses et lecture du manifeste, contrôles avant
// la signature (vérifiée par l'hôte), bilan, préparation de l'installation, rappel de
// 30 jours, accueil d'une nouvelle version, journal des nouveautés.
#pragma once

#include "core/api/operations.h"

namespace natavia::maj {

const noyau::TableOperations& operationsMisesAJour();

}  // namespace natavia::maj
