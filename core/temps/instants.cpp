/*
 * Converts between milliseconds since 1970-01-01 UTC and text, as ISO instants or as local dates
 * and times, with integer arithmetic alone. Instants are split into a day count and a time within
 * the day, and the two civil functions turn day counts into dates and back. Local forms first
 * shift the instant by the caller's offset in minutes; no time zone is looked up.
 */
#include "core/temps/instants.h"

#include <cstdio>

namespace natavia::temps {

namespace {

constexpr std::int64_t kMsParJour = 86400000;

// Jours depuis 1970-01-01 d'une date du calendrier grégorien proleptique.
std::int64_t joursDepuisCivil(std::int64_t a, unsigned m, unsigned j) {
  // Years are counted from March, so January and February belong to the previous one and the leap
  // day falls last.
  a -= m <= 2;
  // Rounds down to a 400-year cycle, also for negative years: -1 gives cycle -1 and year 399
  // within it.
  const std::int64_t ere = (a >= 0 ? a : a - 399) / 400;
  const auto anneeEre = static_cast<unsigned>(a - ere * 400);
  // With March as month 0, (153 * month + 2) / 5 is the number of days before that month: 0 for
  // March, 31 for April, 61 for May.
  const unsigned jourAnnee = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + j - 1;
  const unsigned jourEre = anneeEre * 365 + anneeEre / 4 - anneeEre / 100 + jourAnnee;
  // A cycle has 146097 days, and 719468 days separate 1 March of year 0 from 1970-01-01.
  return ere * 146097 + static_cast<std::int64_t>(jourEre) - 719468;
}

struct Civil {
  std::int64_t annee;
  unsigned mois, jour;
};

Civil civilDepuisJours(std::int64_t z) {
  z += 719468;
  const std::int64_t ere = (z >= 0 ? z : z - 146096) / 146097;
  const auto jourEre = static_cast<unsigned>(z - ere * 146097);
  // Takes out the leap days already passed so that dividing by 365 gives the year in the cycle.
  // The last day, 146096, becomes 145999 and gives 399, not 400.
  const unsigned anneeEre = (jourEre - jourEre / 1460 + jourEre / 36524 - jourEre / 146096) / 365;
  const unsigned jourAnnee = jourEre - (365 * anneeEre + anneeEre / 4 - anneeEre / 100);
  const unsigned mp = (5 * jourAnnee + 2) / 153;
  const unsigned jour = jourAnnee - (153 * mp + 2) / 5 + 1;
  const unsigned mois = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(anneeEre) + ere * 400 + (mois <= 2), mois, jour};
}

// C++ division truncates towards zero: -1 / 86400000 is 0, corrected here to -1, so the
// millisecond before 1970 falls on the previous day.
std::int64_t divisionPlancher(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool lireChiffres(std::string_view texte, std::size_t debut, std::size_t nombre, int& valeur) {
  if (debut + nombre > texte.size()) return false;
  valeur = 0;
  for (std::size_t i = debut; i < debut + nombre; ++i) {
    if (texte[i] < '0' || texte[i] > '9') return false;
    valeur = valeur * 10 + (texte[i] - '0');
  }
  return true;
}

std::string heureLocale(std::int64_t ms, int decalageMinutes, bool secondes) {
  const std::int64_t local = ms + static_cast<std::int64_t>(decalageMinutes) * 60000;
  // Instant 0 with an offset of -60 gives local day -1 and 82800000 ms within it, shown as 23:00.
  const std::int64_t dansJour = local - divisionPlancher(local, kMsParJour) * kMsParJour;
  const int h = static_cast<int>(dansJour / 3600000), m = static_cast<int>(dansJour / 60000 % 60),
            s = static_cast<int>(dansJour / 1000 % 60);
  char texte[16];
  if (secondes)
    std::snprintf(texte, sizeof texte, "%02d:%02d:%02d", h, m, s);
  else
    std::snprintf(texte, sizeof texte, "%02d:%02d", h, m);
  return texte;
}

}  // namespace

std::string isoDepuisMs(std::int64_t ms) {
  const std::int64_t jours = divisionPlancher(ms, kMsParJour);
  const std::int64_t reste = ms - jours * kMsParJour;
  const Civil date = civilDepuisJours(jours);
  char texte[48];
  std::snprintf(texte, sizeof texte, "%04lld-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<long long>(date.annee),
                date.mois, date.jour, static_cast<int>(reste / 3600000), static_cast<int>(reste / 60000 % 60),
                static_cast<int>(reste / 1000 % 60), static_cast<int>(reste % 1000));
  return texte;
}

std::optional<std::int64_t> msDepuisIso(std::string_view iso) {
  int a, mo, j, h, mi, s, milli = 0;
  // The length is tested before any separator is indexed, which keeps those direct reads inside
  // the text.
  if (!lireChiffres(iso, 0, 4, a) || iso.size() < 19 || iso[4] != '-' || !lireChiffres(iso, 5, 2, mo) ||
      iso[7] != '-' || !lireChiffres(iso, 8, 2, j) || iso[10] != 'T' || !lireChiffres(iso, 11, 2, h) ||
      iso[13] != ':' || !lireChiffres(iso, 14, 2, mi) || iso[16] != ':' || !lireChiffres(iso, 17, 2, s))
    return std::nullopt;
  std::size_t suite = 19;
  if (suite < iso.size() && iso[suite] == '.') {
    // A fraction must have exactly three digits: ".5" fails here, and ".5000" leaves a digit that
    // the end check refuses.
    if (!lireChiffres(iso, suite + 1, 3, milli)) return std::nullopt;
    suite += 4;
  }
  if (suite < iso.size() && iso[suite] == 'Z') ++suite;
  // The whole text must be consumed, so a suffix such as "+01:00" is refused. The final Z is
  // optional, and the time counts as UTC without it.
  if (suite != iso.size() || mo < 1 || mo > 12 || j < 1 || j > 31 || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return joursDepuisCivil(a, static_cast<unsigned>(mo), static_cast<unsigned>(j)) * kMsParJour +
         static_cast<std::int64_t>(h) * 3600000 + mi * 60000 + s * 1000 + milli;
}

std::string heureMinutesLocales(std::int64_t ms, int decalageMinutes) {
  return heureLocale(ms, decalageMinutes, false);
}

std::string dateLocale(std::int64_t ms, int decalageMinutes) {
  // The offset is applied before the split into days, so 23:30 UTC with an offset of 60 gives the
  // next day's date.
  const Civil date =
      civilDepuisJours(divisionPlancher(ms + static_cast<std::int64_t>(decalageMinutes) * 60000, kMsParJour));
  char texte[40];
  std::snprintf(texte, sizeof texte, "%02u/%02u/%04lld", date.jour, date.mois, static_cast<long long>(date.annee));
  return texte;
}

std::string heureMinutesSecondesLocales(std::int64_t ms, int decalageMinutes) {
  return heureLocale(ms, decalageMinutes, true);
}

}  // namespace natavia::temps
