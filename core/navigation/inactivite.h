// Veille d'inactivité : verrouillage (appareil principal) ou fin de session Wi-Fi
// (appareil secondaire) après une durée sans appui ni touche, ou passée en arrière-plan.
// Les instants sont en millisecondes, fournis par l'interface.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace natavia::navigation {

inline constexpr std::int64_t kPeriodeVeilleMs = 15000;

struct ReglesInactivite {
  std::int64_t limiteMs;
  const char* messageInactivite;
  const char* messageArrierePlan;
};

ReglesInactivite reglesInactivite(bool secondaire);

enum class ControleVeille {
  minuterie,    // contrôle périodique ; référence : dernière activité
  premierPlan,  // la fenêtre redevient visible ; référence : début de l'arrière-plan
};

// La raison de la fin de session quand la limite est atteinte, sinon rien.
std::optional<std::string> controlerVeille(bool secondaire, ControleVeille controle, std::int64_t maintenant,
                                           std::int64_t reference);

}  // namespace natavia::navigation
