/*
 * Gives a new record its starting values from the field definitions and a moment supplied by the
 * caller. maintenantDepuisJson checks that moment first; nouvelleFiche then asks valeurInitiale
 * for each field, which applies an automatic rule before looking at the field type.
 */
#include "core/modules/regles_auto.h"

#include <cstdio>

namespace natavia::modules {

namespace {

bool entierEntre(const nlohmann::json& j, const char* cle, long long min, long long max) {
  const auto trouve = j.find(cle);
  if (trouve == j.end() || !trouve->is_number_integer()) return false;
  // An unsigned number too large for long long turns negative here, and the lower bounds of 0 or 1
  // used below then refuse it.
  const long long valeur = trouve->get<long long>();
  return valeur >= min && valeur <= max;
}

}  // namespace

std::optional<Maintenant> maintenantDepuisJson(const nlohmann::json& j) {
  // These checks must come before the reads below: operator[] on a constant JSON object requires
  // the key to exist. The ranges also ensure that year, month and day fit in an int.
  if (!j.is_object() || !entierEntre(j, "ms", 0, 253402300799999LL) || !entierEntre(j, "annee", 1, 9999) ||
      !entierEntre(j, "mois", 1, 12) || !entierEntre(j, "jour", 1, 31))
    return std::nullopt;
  return Maintenant{j["ms"].get<long long>(), j["annee"].get<int>(), j["mois"].get<int>(), j["jour"].get<int>()};
}

std::string dateDuJour(const Maintenant& maintenant) {
  char texte[16];
  std::snprintf(texte, sizeof texte, "%02d/%02d/%04d", maintenant.jour, maintenant.mois, maintenant.annee);
  return texte;
}

std::string valeurAuto(const RegleAuto& regle, const Maintenant& maintenant) {
  if (regle.genre == RegleAuto::Genre::aujourdhui) return dateDuJour(maintenant);
  // The second modulo keeps the result between 0 and 9999 even for a negative ms: -1 gives 9999,
  // and a value ending in 0042 is printed with its zeros.
  const long long quatreDerniers = (maintenant.ms % 10000 + 10000) % 10000;
  char suffixe[32];
  std::snprintf(suffixe, sizeof suffixe, "-%04d-%04lld", maintenant.annee, quatreDerniers);
  return regle.prefixe + suffixe;
}

nlohmann::json valeurInitiale(const DefinitionChamp& champ, const Maintenant& maintenant) {
  if (champ.regleAuto) return valeurAuto(*champ.regleAuto, maintenant);
  if (champ.type == TypeChamp::Date) return dateDuJour(maintenant);
  if ((champ.type == TypeChamp::Choix || champ.type == TypeChamp::Statut) && !champ.options.empty())
    return champ.options.front();
  // Numbers, amounts and derived fields also start as empty text, not as 0.
  return "";
}

nlohmann::json nouvelleFiche(const DefinitionModule& m, const Maintenant& maintenant) {
  nlohmann::json fiche = nlohmann::json::object();
  // One moment serves every field, so the year in a code and the prefilled dates agree.
  for (const auto& champ : m.champs) fiche[champ.cle] = valeurInitiale(champ, maintenant);
  return fiche;
}

}  // namespace natavia::modules
