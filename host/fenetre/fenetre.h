// Fenêtre principale : vue web GTK 3 + WebKitGTK 4.1 montrant l'interface embarquée
// depuis une origine locale à l'application (natavia://app/).
#pragma once

#include "core/echec/resultat.h"
#include "host/contexte.h"

namespace natavia::hote {

// Ouvre la fenêtre et tourne jusqu'à sa fermeture ; échoue, avec la raison, si elle ne peut démarrer.
Statut executerFenetre(Contexte& contexte);

}  // namespace natavia::hote
