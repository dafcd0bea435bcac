// Opérations du noyau du dialogue de conflit de synchronisation.
#pragma once

#include "core/api/operations.h"

namespace natavia::synchronisation {

const noyau::TableOperations& operationsSynchronisation();

}  // namespace natavia::synchronisation
