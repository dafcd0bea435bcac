// Fenêtre principale : vue web GTK 3 + WebKitGTK 4.1 montrant l'interface embarquée
// depuis une origine locale à l'application (natavia://app/).
#pragma once

#include <optional>
#include <string>

#include "host/contexte.h"

namespace natavia::hote {

// Ouvre la fenêtre et tourne jusqu'à sa fermeture. Renvoie la raison si elle ne peut démarrer.
std::optional<std::string> executerFenetre(Contexte& contexte);

}  // namespace natavia::hote
