// Opérations du noyau pour la session, la veille, l'installation initiale et le tableau
// de bord (table documentée dans operations_session.cpp).
#pragma once

#include "core/api/operations.h"

namespace natavia::navigation {

const noyau::TableOperations& operationsSession();

}  // namespace natavia::navigation
