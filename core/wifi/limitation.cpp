#include "core/wifi/limitation.h"

#include <algorithm>

namespace natavia::wifi {

bool LimiteurEssais::bloque(const std::string& cle, std::int64_t maintenantMs) const {
  const auto it = comptes_.find(cle);
  return it != comptes_.end() && maintenantMs < it->second.libreA;
}

void LimiteurEssais::echec(const std::string& cle, std::int64_t maintenantMs) {
  if (comptes_.size() >= kClesMax && !comptes_.count(cle)) elaguer(maintenantMs);
  Compte& compte = comptes_[cle];
  compte.echecs = std::min(compte.echecs + 1, 64);
  compte.dernierEchec = maintenantMs;
  if (compte.echecs < kEchecsLibres) return;
  const int doublements = std::min(compte.echecs - kEchecsLibres, 20);
  compte.libreA = maintenantMs + std::min(kPremiereAttenteMs << doublements, kAttenteMaxMs);
}

void LimiteurEssais::reussite(const std::string& cle) { comptes_.erase(cle); }

// Mémoire bornée face à une multitude d'identifiants inventés : on oublie d'abord
// les clés libres, puis les plus anciennes.
void LimiteurEssais::elaguer(std::int64_t maintenantMs) {
  for (auto it = comptes_.begin(); it != comptes_.end();)
    it = maintenantMs >= it->second.libreA ? comptes_.erase(it) : std::next(it);
  while (comptes_.size() >= kClesMax) {
    auto ancienne = std::min_element(comptes_.begin(), comptes_.end(), [](const auto& a, const auto& b) {
      return a.second.dernierEchec < b.second.dernierEchec;
    });
    comptes_.erase(ancienne);
  }
}

}  // namespace natavia::wifi
