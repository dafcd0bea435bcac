// Opérations du noyau sur les rôles et leurs droits, l'équipe et les invitations (table
// documentée dans operations_equipe.cpp).
#pragma once

#include "core/api/operations.h"

namespace natavia::equipe {

const noyau::TableOperations& operationsEquipe();

}  // namespace natavia::equipe
