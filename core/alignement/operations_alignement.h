// Opérations du noyau sur l'alignement des tableaux et l'orientation des
// documents (table documentée dans operations_alignement.cpp). `stocke` est la valeur
// lue dans les préférences (texte JSON, objet ou rien) ; `texte` la valeur à y écrire.
#pragma once

#include "core/api/operations.h"

namespace natavia::alignement {

const noyau::TableOperations& operationsAlignement();

}  // namespace natavia::alignement
