// Opérations du noyau sur le produit lui-même : constantes, politique de sécurité du
// contenu, fiche « À propos ».
#pragma once

#include "core/api/operations.h"

namespace natavia::produit {

const noyau::TableOperations& operationsProduit();

}  // namespace natavia::produit
