/*
 * Typed readers that operations use to pull members out of their JSON arguments. Each one fetches
 * the member, applies its rule for null, checks the type and then converts; a mismatch throws
 * Echec, which appel turns into a refusal envelope. The module, field, offset and currency readers
 * build on the basic ones and add their own limits or lookups.
 */
#include "core/api/arguments.h"

#include <climits>
#include <cmath>

#include "core/api/operations.h"
#include "core/format/argent.h"
#include "core/lecture/membres.h"

namespace natavia::noyau::arguments {

using json = nlohmann::json;

namespace {

// Never returns, which is why callers convert the value right after the check without an else
// branch.
[[noreturn]] void refuser(const char* cle, const char* attendu) {
  throw Echec{Genre::ArgumentInvalide, std::string("Argument « ") + cle + " » : " + attendu + " attendu."};
}

}  // namespace

const json& membre(const json& arguments, const char* cle) { return lecture::membre(arguments, cle); }

std::string texte(const json& arguments, const char* cle, const std::string& defaut) {
  const json& valeur = membre(arguments, cle);
  if (valeur.is_null()) return defaut;
  if (!valeur.is_string()) refuser(cle, "texte");
  return valeur.get<std::string>();
}

bool booleen(const json& arguments, const char* cle, bool defaut) {
  const json& valeur = membre(arguments, cle);
  if (valeur.is_null()) return defaut;
  if (!valeur.is_boolean()) refuser(cle, "booléen");
  return valeur.get<bool>();
}

double nombre(const json& arguments, const char* cle, double defaut) {
  const json& valeur = membre(arguments, cle);
  if (valeur.is_null()) return defaut;
  if (!valeur.is_number()) refuser(cle, "nombre");
  return valeur.get<double>();
}

// Returning nullopt lets a caller tell an absent member from a real 0. A number written 3.0 is
// refused, since the library stores it as floating point.
std::optional<int> entier(const json& arguments, const char* cle) {
  const json& valeur = membre(arguments, cle);
  if (valeur.is_null()) return std::nullopt;
  if (!valeur.is_number_integer() || valeur.get<std::int64_t>() < INT_MIN || valeur.get<std::int64_t>() > INT_MAX)
    refuser(cle, "entier");
  return valeur.get<int>();
}

int decalageMinutes(const json& arguments) {
  const int minutes = entier(arguments, "decalageMinutes").value_or(0);
  // Both bounds are accepted: 1440 passes, 1441 is refused.
  if (minutes < -1440 || minutes > 1440)
    throw Echec{Genre::ArgumentInvalide, "Décalage horaire hors limites (minutes)."};
  return minutes;
}

std::int64_t instant(const json& arguments, const char* cle) {
  constexpr double kEntierSurMax = 9007199254740991.0;
  const json& valeur = membre(arguments, cle);
  // Null is not a number, so an absent instant is refused here instead of defaulting. The
  // comparison is negated so that NaN, which fails every ordering test, is refused too.
  if (!valeur.is_number() || !(std::abs(valeur.get<double>()) <= kEntierSurMax))
    refuser(cle, "instant en millisecondes");
  // A fractional value is accepted and truncated toward zero: 12.9 gives 12.
  return static_cast<std::int64_t>(valeur.get<double>());
}

const json& objet(const json& arguments, const char* cle) {
  // Static because a reference is returned: a local object would dangle. When the member exists,
  // the reference leads into the caller's arguments, which must outlive its use.
  static const json vide = json::object();
  const json& valeur = membre(arguments, cle);
  if (valeur.is_null()) return vide;
  if (!valeur.is_object()) refuser(cle, "objet");
  return valeur;
}

const json& liste(const json& arguments, const char* cle) {
  static const json vide = json::array();
  const json& valeur = membre(arguments, cle);
  if (valeur.is_null()) return vide;
  if (!valeur.is_array()) refuser(cle, "liste");
  return valeur;
}

const modules::DefinitionModule& module(const json& arguments) {
  const std::string id = texte(arguments, "moduleId");
  // An absent moduleId and an empty one both end here as argument_invalide, while an id that
  // matches no module gives introuvable.
  if (id.empty()) throw Echec{Genre::ArgumentInvalide, "Identifiant de module attendu (moduleId)."};
  const modules::DefinitionModule* m = modules::trouverModuleParId(id);
  if (!m) throw Echec{Genre::Introuvable, "Module inconnu : « " + id + " »."};
  return *m;
}

// The key is searched only within the given module, so module() has to be resolved first.
const modules::DefinitionChamp& champ(const modules::DefinitionModule& m, const json& arguments) {
  const std::string cle = texte(arguments, "cle");
  const modules::DefinitionChamp* c = modules::trouverChamp(m, cle);
  if (!c) throw Echec{Genre::Introuvable, "Champ inconnu dans " + m.id + " : « " + cle + " »."};
  return *c;
}

std::string devise(const json& arguments) { return texte(arguments, "devise", format::kDeviseParDefaut); }

modules::Maintenant maintenant(const json& arguments) {
  const auto instant = modules::maintenantDepuisJson(membre(arguments, "maintenant"));
  if (!instant) {
    throw Echec{Genre::ArgumentInvalide, "Instant « maintenant » invalide : {ms, annee, mois, jour} entiers attendus."};
  }
  return *instant;
}

}  // namespace natavia::noyau::arguments
