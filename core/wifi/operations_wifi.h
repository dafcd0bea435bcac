// Opérations du noyau pour l'appareil secondaire et l'état du partage Wi-Fi (table
// documentée dans operations_wifi.cpp).
#pragma once

#include "core/api/operations.h"

namespace natavia::wifi {

const noyau::TableOperations& operationsWifi();

}  // namespace natavia::wifi
