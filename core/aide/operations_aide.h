// Opérations du noyau du centre d'aide : l'écran et le guide imprimable.
#pragma once

#include "core/api/operations.h"

namespace natavia::aide {

const noyau::TableOperations& operationsAide();

}  // namespace natavia::aide
