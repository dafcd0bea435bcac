// Opérations du noyau sur les réglages de l'organisation (table documentée dans operations_structure.cpp).
#pragma once

#include "core/api/operations.h"

namespace natavia::structure {

const noyau::TableOperations& operationsStructure();

}  // namespace natavia::structure
