// Opérations du noyau pour la coquille : navigation, disposition, affichage
// (table documentée dans operations_navigation.cpp).
#pragma once

#include "core/api/operations.h"

namespace natavia::navigation {

const noyau::TableOperations& operationsNavigation();

}  // namespace natavia::navigation
