// Opérations du noyau sur la saisie : dates, nombres, présentation et
// disposition des champs, contrôle d'un formulaire (table documentée dans
// operations_formulaire.cpp).
#pragma once

#include "core/api/operations.h"

namespace natavia::formulaire {

const noyau::TableOperations& operationsFormulaire();

}  // namespace natavia::formulaire
