// Opérations du noyau de l'écran des paramètres (table documentée dans operations_parametres.cpp).
#pragma once

#include "core/api/operations.h"

namespace natavia::parametres {

const noyau::TableOperations& operationsParametres();

}  // namespace natavia::parametres
