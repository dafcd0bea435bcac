/*
 * Converts record values to doubles and back. Text goes through two stages: separators are
 * normalised first, then a strict grammar check guards the conversion. Reading and writing both
 * screen out non-finite values, so neither NaN nor infinity gets through.
 */
#include "core/format/nombre.h"
#include "core/texte/motifs.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace natavia::format {

namespace {

// Digits may sit on either side of the point, so "5." and ".5" pass, while "." and "2e" fail.
bool estDecimal(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t chiffres = 0;
  while (i < t.size() && texte::estChiffre(t[i])) ++i, ++chiffres;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && texte::estChiffre(t[i])) ++i, ++chiffres;
  }
  if (chiffres == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exposant = 0;
    while (i < t.size() && texte::estChiffre(t[i])) ++i, ++exposant;
    if (exposant == 0) return false;
  }
  return i == t.size();
}

}  // namespace

std::optional<double> lireDecimal(std::string_view texte) {
  // The check comes first because strtod alone would stop quietly at trailing text, reading
  // "12abc" as 12.
  if (!estDecimal(texte)) return std::nullopt;
  const double valeur = std::strtod(std::string(texte).c_str(), nullptr);
  // Well-formed text can still overflow: "1e999" becomes infinity and is refused.
  if (!std::isfinite(valeur)) return std::nullopt;
  return valeur;
}

std::string sansEspacesVirgulePoint(std::string_view texte) {
  std::string sortie;
  sortie.reserve(texte.size());
  bool virgule = false;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') continue;
    // This space takes two bytes; the extra step here plus the loop's own skips both.
    if (texte.compare(i, 2, "\xC2\xA0") == 0) {
      ++i;
      continue;
    }
    if (texte.compare(i, 3, "\xE2\x80\xAF") == 0) {
      i += 2;
      continue;
    }
    // A second comma is kept, so "1,234,5" becomes "1.234,5" and the strict check then rejects it.
    if (c == ',' && !virgule) {
      virgule = true;
      sortie.push_back('.');
      continue;
    }
    sortie.push_back(c);
  }
  return sortie;
}

std::optional<double> lireNombreSouple(const nlohmann::json& valeur) {
  if (valeur.is_number()) {
    const double nombre = valeur.get<double>();
    if (!std::isfinite(nombre)) return std::nullopt;
    return nombre;
  }
  if (!valeur.is_string()) return std::nullopt;
  return lireDecimal(sansEspacesVirgulePoint(valeur.get_ref<const std::string&>()));
}

double lireNombre(const nlohmann::json& valeur) { return lireNombreSouple(valeur).value_or(0); }

nlohmann::json nombreEnJson(double valeur) {
  if (!std::isfinite(valeur)) return 0;
  // The bound stays below 2^53, where doubles hold every integer exactly, and keeps the cast
  // within int64 range.
  if (std::trunc(valeur) == valeur && std::fabs(valeur) < 9.0e15) return static_cast<std::int64_t>(valeur);
  return valeur;
}

std::string texteNombre(double valeur) { return nombreEnJson(valeur).dump(); }

}  // namespace natavia::format
