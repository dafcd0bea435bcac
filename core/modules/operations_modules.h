// Opérations du noyau sur les modules (table documentée dans operations_modules.cpp).
#pragma once

#include "core/api/operations.h"

namespace natavia::modules {

const noyau::TableOperations& operationsModules();

}  // namespace natavia::modules
