#include "core/wifi/limitation.h"

#include <algorithm>

namespace natavia::wifi {

int LimiteurEssais::echecsRestants(const Compte& compte, std::int64_t maintenantMs) {
  // Horloge reculée : rien n'est oublié.
  const std::int64_t calme = std::max<std::int64_t>(0, maintenantMs - compte.calmeDepuis);
  return static_cast<int>(std::max<std::int64_t>(0, compte.echecs - calme / kOubliMs));
}

std::int64_t LimiteurEssais::attente(const std::string& cle, std::int64_t maintenantMs) const {
  const auto it = comptes_.find(cle);
  if (it == comptes_.end() || maintenantMs >= it->second.libreA) return 0;
  // Horloge reculée : l'attente ne dépasse jamais la plus longue imposée.
  return std::min(it->second.libreA - maintenantMs, kAttenteMaxMs);
}

void LimiteurEssais::echec(const std::string& cle, std::int64_t maintenantMs) {
  if (comptes_.size() >= kClesMax && !comptes_.count(cle)) elaguer(maintenantMs);
  Compte& compte = comptes_[cle];
  compte.echecs = std::min(echecsRestants(compte, maintenantMs) + 1, 64);
  compte.libreA = maintenantMs;
  if (compte.echecs >= kEchecsLibres) {
    const int doublements = std::min(compte.echecs - kEchecsLibres, 20);
    compte.libreA += std::min(kPremiereAttenteMs << doublements, kAttenteMaxMs);
  }
  compte.calmeDepuis = compte.libreA;
}

void LimiteurEssais::reussite(const std::string& cle) { comptes_.erase(cle); }

// Mémoire bornée face à une multitude d'identifiants inventés : on oublie d'abord
// les clés libres dont les échecs sont oubliés, puis les moins récentes.
void LimiteurEssais::elaguer(std::int64_t maintenantMs) {
  for (auto it = comptes_.begin(); it != comptes_.end();)
    it = maintenantMs >= it->second.libreA && echecsRestants(it->second, maintenantMs) == 0 ? comptes_.erase(it)
                                                                                            : std::next(it);
  while (comptes_.size() >= kClesMax) {
    auto ancienne = std::min_element(comptes_.begin(), comptes_.end(), [](const auto& a, const auto& b) {
      return a.second.calmeDepuis < b.second.calmeDepuis;
    });
    comptes_.erase(ancienne);
  }
}

std::string cleEssai(std::string_view nature, std::string_view adresse, std::string_view identifiant) {
  // Une adresse ne contient jamais de « | » : deux clés différentes ne se confondent pas.
  std::string cle(nature);
  cle.append("|").append(adresse).append("|").append(identifiant);
  return cle;
}

std::int64_t secondesDAttente(std::int64_t attenteMs) { return std::max<std::int64_t>(1, (attenteMs + 999) / 1000); }

std::string messageTropDeTentatives(std::int64_t attenteMs) {
  return "Trop de tentatives : réessayez dans " + std::to_string(secondesDAttente(attenteMs)) + " s.";
}

}  // namespace natavia::wifi
