/*
 * Reads typed values out of a JSON arguments object. The typed readers fetch their value through
 * membre(), which folds a missing key and an explicit null into the same null, then either convert
 * it or throw through refuser().
 */
#include "core/navigation/arguments.h"

#include <cmath>

#include "core/api/operations.h"

namespace natavia::navigation::arguments {

namespace {

[[noreturn]] void refuser(const char* cle, const char* attendu) {
  throw Echec{Genre::ArgumentInvalide, std::string("Argument « ") + cle + " » : " + attendu + " attendu."};
}

}  // namespace

// Returns a reference into the caller's object, or to one shared static null, so the result must
// not outlive arguments.
const nlohmann::json& membre(const nlohmann::json& arguments, const char* cle) {
  static const nlohmann::json nul;
  if (!arguments.is_object()) return nul;
  const auto it = arguments.find(cle);
  return it == arguments.end() ? nul : *it;
}

std::string texte(const nlohmann::json& arguments, const char* cle, const std::string& parDefaut) {
  const auto& v = membre(arguments, cle);
  if (v.is_null()) return parDefaut;
  if (!v.is_string()) refuser(cle, "texte");
  return v.get<std::string>();
}

bool booleen(const nlohmann::json& arguments, const char* cle, bool parDefaut) {
  const auto& v = membre(arguments, cle);
  if (v.is_null()) return parDefaut;
  if (!v.is_boolean()) refuser(cle, "booléen");
  return v.get<bool>();
}

double nombre(const nlohmann::json& arguments, const char* cle, double parDefaut) {
  const auto& v = membre(arguments, cle);
  if (v.is_null()) return parDefaut;
  if (!v.is_number()) refuser(cle, "nombre");
  return v.get<double>();
}

std::int64_t instant(const nlohmann::json& arguments, const char* cle) {
  constexpr double kEntierSurMax = 9007199254740991.0;
  const auto& v = membre(arguments, cle);
  // The negated comparison also refuses NaN, which would pass a plain greater-than test. A
  // fraction is accepted and truncated by the cast: 1500.9 gives 1500.
  if (!v.is_number() || !(std::abs(v.get<double>()) <= kEntierSurMax)) refuser(cle, "instant en millisecondes");
  return static_cast<std::int64_t>(v.get<double>());
}

}  // namespace natavia::navigation::arguments
