// Opérations du noyau du dialogue de sauvegarde et de la confirmation d'une restauration.
#pragma once

#include "core/api/operations.h"

namespace natavia::sauvegarde {

const noyau::TableOperations& operationsSauvegarde();

}  // namespace natavia::sauvegarde
