// Un échange sur une connexion acceptée : lecture bornée de la requête, réponse,
// fermeture. Chaque attente est bornée par les délais des limites.
#pragma once

#include <functional>

#include "lan/http/serveur.h"

namespace natavia::lan {

// `origine` porte l'adresse du client et le port local ; `premierOctet` est appelé dès
// qu'un octet de la requête arrive.
void servirConnexion(const Routes& routes, const LimitesHttp& limites, const reseau::Socket& socket,
                     RequeteHttp origine, const std::function<void()>& premierOctet);

}  // namespace natavia::lan
