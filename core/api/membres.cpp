/*
 * Reads members without ever refusing: a wrong type, or a container that is not an object, gives
 * the same fallback as an absent member.
 */
#include "core/api/membres.h"

namespace natavia::noyau {

namespace {

const nlohmann::json* membre(const nlohmann::json& objet, const char* cle) {
  if (!objet.is_object()) return nullptr;
  const auto it = objet.find(cle);
  return it == objet.end() ? nullptr : &*it;
}

}  // namespace

std::string texteDe(const nlohmann::json& objet, const char* cle) {
  const auto* v = membre(objet, cle);
  return v && v->is_string() ? v->get<std::string>() : std::string();
}

// The number 1 and the text "true" both give false.
bool vraiDe(const nlohmann::json& objet, const char* cle) {
  const auto* v = membre(objet, cle);
  return v && v->is_boolean() && v->get<bool>();
}

std::int64_t entierDe(const nlohmann::json& objet, const char* cle, std::int64_t defaut) {
  const auto* v = membre(objet, cle);
  // Only stored integers count: 5.0 yields defaut.
  return v && v->is_number_integer() ? v->get<std::int64_t>() : defaut;
}

}  // namespace natavia::noyau
