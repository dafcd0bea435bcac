/*
 * Picks the time limit for the kind of device and compares it with the time elapsed since a
 * reference instant.
 */
#include "core/navigation/inactivite.h"

namespace natavia::navigation {

// The durations are also written out in the messages, so a changed limit needs its texts changed
// too.
ReglesInactivite reglesInactivite(bool secondaire) {
  if (secondaire)
    return {300000, "Session Wi-Fi expirée après 5 minutes d'inactivité.",
            "Session Wi-Fi fermée après 5 minutes d'inactivité."};
  return {900000, "Verrouillage automatique après 15 minutes d'inactivité.",
          "Verrouillage automatique après 15 minutes en arrière-plan."};
}

std::optional<std::string> controlerVeille(bool secondaire, ControleVeille controle, std::int64_t maintenant,
                                           std::int64_t reference) {
  const ReglesInactivite regles = reglesInactivite(secondaire);
  // Reaching the limit exactly is enough: 300000 ms ends a secondary session, 299999 does not.
  if (maintenant - reference < regles.limiteMs) return std::nullopt;
  return controle == ControleVeille::minuterie ? regles.messageInactivite : regles.messageArrierePlan;
}

}  // namespace natavia::navigation
