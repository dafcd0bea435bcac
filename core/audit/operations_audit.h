// Opérations du noyau de l'écran du journal d'audit et de son rapport.
#pragma once

#include "core/api/operations.h"

namespace natavia::audit {

const noyau::TableOperations& operationsAudit();

}  // namespace natavia::audit
