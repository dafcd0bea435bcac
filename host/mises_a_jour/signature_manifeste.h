// Signature Ed25519 d'un manifeste, vérifiée sous une liste de clés publiques.
#pragma once

#include <string>
#include <vector>

#include "core/mises_a_jour/manifeste.h"

namespace natavia::hote {

// Vrai si la signature vérifie sous l'une des clés (Base64 URL ; une clé qui ne fait pas
// 32 octets une fois décodée est ignorée).
bool signatureVerifiee(const maj::ManifesteAVerifier& manifeste, const std::vector<std::string>& cles);

}  // namespace natavia::hote
