/*
 * Guards JSON parsing with a linear scan that measures nesting before the library builds anything,
 * and reports failures as values instead of exceptions.
 */
#include "core/api/lecture_json.h"

namespace natavia::noyau {

namespace {

// Profondeur maximale des crochets et accolades hors des chaînes.
bool depasseProfondeur(std::string_view texte, std::size_t profondeurMax) {
  std::size_t profondeur = 0;
  bool dansChaine = false;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (dansChaine) {
      // Skips the escaped character, so the quote in \" does not end the string and brackets after
      // it stay uncounted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        dansChaine = false;
    } else if (c == '"') {
      dansChaine = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 2, "[[[" stops at the third bracket. Mismatched pairs are not detected
      // here; the parser rejects them.
      if (++profondeur > profondeurMax) return true;
    } else if ((c == ']' || c == '}') && profondeur > 0) {
      --profondeur;
    }
  }
  return false;
}

}  // namespace

JsonLu lireJson(std::string_view texte, std::size_t profondeurMax) {
  if (texte.empty()) return {};
  if (depasseProfondeur(texte, profondeurMax))
    return {nullptr, "JSON trop imbriqué (plus de " + std::to_string(profondeurMax) + " niveaux)."};
  try {
    return {nlohmann::json::parse(texte), {}};
  } catch (const nlohmann::json::exception& e) {
    return {nullptr, "JSON illisible.", e.what()};
  }
}

std::string ecrireJson(const nlohmann::json& valeur) {
  return valeur.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace natavia::noyau
