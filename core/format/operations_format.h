// Opérations du noyau sur l'argent et les pays (table documentée dans operations_format.cpp).
#pragma once

#include "core/api/operations.h"

namespace natavia::format {

const noyau::TableOperations& operationsFormat();

}  // namespace natavia::format
