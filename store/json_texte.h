// Passage JSON ↔ texte stocké, sans exception : un texte illisible donne une valeur vide.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace natavia::magasin {

// Un UTF-8 invalide est remplacé plutôt que de faire échouer l'écriture.
inline std::string enTexteJson(const nlohmann::json& valeur) {
  return valeur.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

inline std::optional<nlohmann::json> depuisTexteJson(std::string_view texte) {
  auto valeur = nlohmann::json::parse(texte, nullptr, false);
  if (valeur.is_discarded()) return std::nullopt;
  return valeur;
}

}  // namespace natavia::magasin
