// Un échange sur une connexion acceptée : lecture bornée de la requête, réponse,
// fermeture. Chaque attente est bornée par les délais des limites.
#pragma once

#include <string>

#include "lan/http/serveur.h"

namespace natavia::lan {

void servirConnexion(const Routes& routes, const LimitesHttp& limites, const reseau::Socket& socket,
                     const std::string& adresseDistante);

}  // namespace natavia::lan
