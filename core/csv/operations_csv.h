// Opérations du noyau sur le CSV d'un module (table documentée dans operations_csv.cpp).
#pragma once

#include "core/api/operations.h"

namespace natavia::csv {

const noyau::TableOperations& operationsCsv();

}  // namespace natavia::csv
