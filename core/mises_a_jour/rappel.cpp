#include "core/mises_a_jour/rappel.h"

#include <cstdio>
#include <optional>

#include "core/lecture/membres.h"
#include "core/mises_a_jour/versions.h"

namespace natavia::maj {

using nlohmann::json;

namespace {

// Instant positif stocké en texte décimal ; autre chose : rien.
std::optional<std::int64_t> instantStocke(const json& preferences, const char* cle) {
  const std::string texte = lecture::texteDe(preferences, cle);
  if (texte.empty() || texte.size() > 16) return std::nullopt;
  std::int64_t n = 0;
  for (char c : texte) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n > 0 ? std::optional<std::int64_t>(n) : std::nullopt;
}

// Jour civil d'un nombre de jours depuis 1970 (algorithme de H. Hinnant).
void dateCivile(std::int64_t jours, int& a, int& m, int& j) {
  jours += 719468;
  const std::int64_t ere = (jours >= 0 ? jours : jours - 146096) / 146097;
  const std::int64_t jde = jours - ere * 146097;
  const std::int64_t ade = (jde - jde / 1460 + jde / 36524 - jde / 146096) / 365;
  const std::int64_t jda = jde - (365 * ade + ade / 4 - ade / 100);
  const std::int64_t mp = (5 * jda + 2) / 153;
  j = static_cast<int>(jda - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  a = static_cast<int>(ade + ere * 400 + (m <= 2 ? 1 : 0));
}

}  // namespace

Lecture rappelMiseAJourDu(const json& preferences, std::int64_t maintenantMs) {
  Lecture l;
  if (auto derniere = instantStocke(preferences, kCleDerniereVerification)) {
    l.valeur = maintenantMs - *derniere > kPeriodeRappelMs;
    return l;
  }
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
  const std::int64_t local = *derniere + static_cast<std::int64_t>(decalageMinutes) * 60000;
  int a = 0, m = 0, j = 0;
  dateCivile(local >= 0 ? local / 86400000 : (local - 86399999) / 86400000, a, m, j);
  char texte[40];
  std::snprintf(texte, sizeof texte, "%02d/%02d/%04d", j, m, a);
  return texte;
}

Lecture versionNouvellementInstallee(const json& preferences, const std::string& versionInstallee) {
  Lecture l;
  if (lecture::texteDe(preferences, kCleAccueilVersion) == versionInstallee) {
    l.valeur = versionInstallee;
    return l;
  }
  const std::string vue = lecture::texteDe(preferences, kCleDerniereVersionVue);
  l.ecritures[kCleDerniereVersionVue] = versionInstallee;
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
