/*
 * Chooses the theme and form density from stored preferences, and prepares the entries to store
 * when they change. Preferences are a JSON object of text values, kept under a base key or under
 * that key followed by the account id. Nothing is saved here: functions return the entries to
 * write and the caller must store them. The two settings use opposite priorities: the theme looks
 * at the shared key first, the density at the account's.
 */
#include "core/navigation/affichage.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/api/lecture_json.h"

namespace natavia::navigation {

namespace {

using json = nlohmann::json;

std::optional<std::string> preference(const json& preferences, const std::string& cle) {
  if (!preferences.is_object()) return std::nullopt;
  const auto it = preferences.find(cle);
  if (it == preferences.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

bool themeValide(const std::optional<std::string>& t) { return t && (*t == kThemeClair || *t == kThemeSombre); }

std::string cleDuCompte(const char* base, const std::string& compteId) { return std::string(base) + "-" + compteId; }

double nombreOu(const json& objet, const char* cle, double parDefaut) {
  const auto it = objet.find(cle);
  return it != objet.end() && it->is_number() ? it->get<double>() : parDefaut;
}

Densite bornee(Densite d) {
  // This test must precede the clamp, which lets NaN through, and converting NaN to int is
  // undefined. One non-finite value replaces both measures.
  if (!std::isfinite(d.hauteurChampPx) || !std::isfinite(d.espacementLibellePx)) return kDensiteLarge;
  return {std::clamp(d.hauteurChampPx, kDensiteMin.hauteurChampPx, kDensiteMax.hauteurChampPx),
          std::clamp(d.espacementLibellePx, kDensiteMin.espacementLibellePx, kDensiteMax.espacementLibellePx)};
}

std::string texteDensite(Densite d, bool personnalisee) {
  // The casts drop the fraction, so 44.9 is stored as 44.
  return json{{"hauteurChampPx", static_cast<int>(d.hauteurChampPx)},
              {"espacementLibellePx", static_cast<int>(d.espacementLibellePx)},
              {"personnaliseParUtilisateur", personnalisee},
              {"versionSchema", 2}}
      .dump();
}

}  // namespace

std::string themeLu(const json& preferences, const std::string& compteId) {
  const auto global = preference(preferences, kCleTheme);
  // An unknown shared theme does not stop the search; the account's own key is tried next, then
  // the light theme.
  if (themeValide(global)) return *global;
  if (!compteId.empty()) {
    const auto duCompte = preference(preferences, cleDuCompte(kCleTheme, compteId));
    if (themeValide(duCompte)) return *duCompte;
  }
  return kThemeClair;
}

json ecrituresTheme(const std::string& theme, const std::string& compteId) {
  // The shared key is written even when there is an account, because themeLu reads it first and
  // would otherwise keep returning the old theme.
  json ecritures = {{kCleTheme, theme}};
  if (!compteId.empty()) ecritures[cleDuCompte(kCleTheme, compteId)] = theme;
  return ecritures;
}

DensiteLue densiteFormulaire(const json& preferences, const std::string& compteId, bool telephone) {
  const char* base = telephone ? kCleDensiteTelephone : kCleDensiteLarge;
  const Densite prereglage = telephone ? kDensiteTelephone : kDensiteLarge;
  std::optional<std::string> texte;
  if (!compteId.empty()) texte = preference(preferences, cleDuCompte(base, compteId));
  // The shared key is used only when the account has no text at all. An account text that is
  // present but unreadable leads to the preset, not to the shared value.
  if (!texte) texte = preference(preferences, base);

  DensiteLue lue{prereglage, json::object()};
  const json stockee = texte ? noyau::lireJson(*texte).valeur : json();
  if (!stockee.is_object()) return lue;

  Densite d{nombreOu(stockee, "hauteurChampPx", prereglage.hauteurChampPx),
            nombreOu(stockee, "espacementLibellePx", prereglage.espacementLibellePx)};
  const auto personnalise = stockee.find("personnaliseParUtilisateur");
  const bool parUtilisateur = personnalise != stockee.end() && personnalise->is_boolean() && personnalise->get<bool>();
  // On a phone, a stored density equal to the large preset and not marked as the user's choice is
  // replaced by the phone preset. The replacement goes under both keys, and the next read then
  // finds the phone values. A user who chose those same large values keeps them.
  if (telephone && !parUtilisateur && d.hauteurChampPx == kDensiteLarge.hauteurChampPx &&
      d.espacementLibellePx == kDensiteLarge.espacementLibellePx) {
    d = kDensiteTelephone;
    const std::string remplacement = texteDensite(d, false);
    lue.ecritures[base] = remplacement;
    if (!compteId.empty()) lue.ecritures[cleDuCompte(base, compteId)] = remplacement;
  }
  lue.appliquee = bornee(d);
  return lue;
}

json ecrituresDensite(Densite choisie, const std::string& compteId, bool telephone, bool personnalisee) {
  const char* base = telephone ? kCleDensiteTelephone : kCleDensiteLarge;
  // When the choice is not personal, choisie is ignored and the device's preset is stored.
  const Densite d = personnalisee ? bornee(choisie) : (telephone ? kDensiteTelephone : kDensiteLarge);
  // A single key is written, so one account's density leaves the shared value and other accounts
  // untouched.
  return {{compteId.empty() ? std::string(base) : cleDuCompte(base, compteId), texteDensite(d, personnalisee)}};
}

}  // namespace natavia::navigation
