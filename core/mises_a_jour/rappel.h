// Rappel de vérification (30 jours sans vérification) et accueil d'une nouvelle version,
// lus dans les préférences (clé -> texte) ; les écritures à faire sont rendues, pas faites.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace natavia::maj {

inline constexpr const char* kCleDerniereVerification = "orvane-last-update-check-ms";
inline constexpr const char* kCleAncreRappel = "orvane-update-anchor-init-ms";
inline constexpr const char* kCleDerniereVersionVue = "orvane-last-seen-app-version";
inline constexpr const char* kCleAccueilVersion = "orvane-post-update-welcome-version";
inline constexpr std::int64_t kPeriodeRappelMs = 2592000000LL;

struct Lecture {
  nlohmann::json valeur;                                // réponse
  nlohmann::json ecritures = nlohmann::json::object();  // clé -> texte, ou null pour effacer
};

Lecture rappelMiseAJourDu(const nlohmann::json& preferences, std::int64_t maintenantMs);
// Date locale "JJ/MM/AAAA" de la dernière vérification, ou null.
nlohmann::json dateDerniereVerification(const nlohmann::json& preferences, int decalageMinutes);
Lecture versionNouvellementInstallee(const nlohmann::json& preferences, const std::string& versionInstallee);
nlohmann::json acquitterNouvelleVersion(const std::string& versionInstallee);

}  // namespace natavia::maj
