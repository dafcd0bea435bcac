/*
 * Decides from stored preferences whether an update check is due and whether a new version should
 * be welcomed. The functions change nothing themselves: they return an answer together with the
 * writes that the caller must apply, and later calls rely on those writes having been stored.
 */
#include "core/mises_a_jour/rappel.h"

#include <optional>

#include "core/lecture/membres.h"
#include "core/mises_a_jour/versions.h"
#include "core/temps/instants.h"

namespace natavia::maj {

using nlohmann::json;

namespace {

// Instant positif stocké en texte décimal ; autre chose : rien.
std::optional<std::int64_t> instantStocke(const json& preferences, const char* cle) {
  const std::string texte = lecture::texteDe(preferences, cle);
  // Sixteen digits at most keep the value below 10^16, so the multiplication below cannot overflow
  // 64 bits.
  if (texte.empty() || texte.size() > 16) return std::nullopt;
  std::int64_t n = 0;
  for (char c : texte) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n > 0 ? std::optional<std::int64_t>(n) : std::nullopt;
}

}  // namespace

Lecture rappelMiseAJourDu(const json& preferences, std::int64_t maintenantMs) {
  Lecture l;
  if (auto derniere = instantStocke(preferences, kCleDerniereVerification)) {
    // Strictly more than 2592000000 ms, that is 30 days of 86400000 ms; at exactly 30 days the
    // reminder is not yet due.
    l.valeur = maintenantMs - *derniere > kPeriodeRappelMs;
    return l;
  }
  // With no usable check date, the delay runs from an anchor set on the first call. If this write
  // is not stored, the anchor restarts at each call and the reminder never comes due.
  if (lecture::membre(preferences, kCleAncreRappel).is_null()) {
    l.ecritures[kCleAncreRappel] = std::to_string(maintenantMs);
    l.valeur = false;
    return l;
  }
  const auto ancre = instantStocke(preferences, kCleAncreRappel);
  l.valeur = ancre && maintenantMs - *ancre > kPeriodeRappelMs;
  return l;
}

json dateDerniereVerification(const json& preferences, int decalageMinutes) {
  const auto derniere = instantStocke(preferences, kCleDerniereVerification);
  if (!derniere) return nullptr;
  return temps::dateLocale(*derniere, decalageMinutes);
}

Lecture versionNouvellementInstallee(const json& preferences, const std::string& versionInstallee) {
  Lecture l;
  // A welcome already pending is repeated at each call, without new writes, until
  // acquitterNouvelleVersion clears it.
  if (lecture::texteDe(preferences, kCleAccueilVersion) == versionInstallee) {
    l.valeur = versionInstallee;
    return l;
  }
  const std::string vue = lecture::texteDe(preferences, kCleDerniereVersionVue);
  l.ecritures[kCleDerniereVersionVue] = versionInstallee;
  // A first installation (nothing seen yet) or a return to an older version records the version
  // without a welcome. Going from "2.9.0" to "2.10.0" does trigger one.
  if (!vue.empty() && vue != versionInstallee && comparerVersions(vue, versionInstallee) < 0) {
    l.ecritures[kCleAccueilVersion] = versionInstallee;
    l.valeur = versionInstallee;
  }
  return l;
}

json acquitterNouvelleVersion(const std::string& versionInstallee) {
  return {{kCleAccueilVersion, nullptr}, {kCleDerniereVersionVue, versionInstallee}};
}

}  // namespace natavia::maj
