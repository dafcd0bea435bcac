/*
 * Reads one member of a JSON object without throwing. membre does the lookup, and the typed
 * readers test what it returns before converting, so missing and mistyped members share one
 * fallback.
 */
#include "core/lecture/membres.h"

namespace natavia::lecture {

const nlohmann::json& membre(const nlohmann::json& objet, const char* cle) {
  // Static because a reference to it is returned and must outlive the call.
  static const nlohmann::json absent;
  if (!objet.is_object()) return absent;
  const auto trouve = objet.find(cle);
  return trouve == objet.end() ? absent : *trouve;
}

std::string texteDe(const nlohmann::json& objet, const char* cle) {
  const auto& valeur = membre(objet, cle);
  return valeur.is_string() ? valeur.get<std::string>() : std::string();
}

bool vraiDe(const nlohmann::json& objet, const char* cle) {
  const auto& valeur = membre(objet, cle);
  return valeur.is_boolean() && valeur.get<bool>();
}

std::int64_t entierDe(const nlohmann::json& objet, const char* cle, std::int64_t defaut) {
  const auto& valeur = membre(objet, cle);
  return valeur.is_number_integer() ? valeur.get<std::int64_t>() : defaut;
}

}  // namespace natavia::lecture
