// Opérations du noyau de la formation : écran, quiz, correction, magasin et fiches
// d'entraînement d'un appareil secondaire, sujet et corrigé, certificat et diplôme.
#pragma once

#include "core/api/operations.h"

namespace natavia::formation {

const noyau::TableOperations& operationsFormation();

}  // namespace natavia::formation
