// Opérations de l'activité mensuelle (table documentée dans operations_activite.cpp).
#pragma once

#include "core/api/operations.h"

namespace natavia::activite {

const noyau::TableOperations& operationsActivite();

}  // namespace natavia::activite
