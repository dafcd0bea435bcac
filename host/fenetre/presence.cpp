/*
 * Each signal stores its time and the silence allowed after it. The limit is strict: after a
 * visible beat, 8 seconds still count as present, anything longer as gone.
 */
#include "host/fenetre/presence.h"

namespace natavia::hote {

SuiviPresence::SuiviPresence(Instant debut) : dernier_(debut) {}

void SuiviPresence::battement(Instant maintenant, bool visible) {
  std::lock_guard garde(verrou_);
  dernier_ = maintenant;
  patience_ = visible ? kPatienceVisible : kPatienceMasquee;
}

void SuiviPresence::depart(Instant maintenant) {
  std::lock_guard garde(verrou_);
  dernier_ = maintenant;
  patience_ = kPatienceDepart;
}

bool SuiviPresence::pagePartie(Instant maintenant) const {
  std::lock_guard garde(verrou_);
  return maintenant - dernier_ > patience_;
}

}  // namespace natavia::hote
