#include "core/format/nombre.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace natavia::format {

namespace {

bool estChiffre(char c) { return c >= '0' && c <= '9'; }

bool estBlanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Décimal strict : signe, chiffres, point, exposant. Refuse "inf", "nan" et
// l'hexadécimal que strtod accepterait.
bool estDecimal(const std::string& texte) {
  std::size_t i = 0;
  if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) ++i;
  std::size_t chiffres = 0;
  while (i < texte.size() && estChiffre(texte[i])) ++i, ++chiffres;
  if (i < texte.size() && texte[i] == '.') {
    ++i;
    while (i < texte.size() && estChiffre(texte[i])) ++i, ++chiffres;
  }
  if (chiffres == 0) return false;
  if (i < texte.size() && (texte[i] == 'e' || texte[i] == 'E')) {
    ++i;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-')) ++i;
    std::size_t exposant = 0;
    while (i < texte.size() && estChiffre(texte[i])) ++i, ++exposant;
    if (exposant == 0) return false;
  }
  return i == texte.size();
}

}  // namespace

double lireNombre(const nlohmann::json& valeur) {
  double nombre = 0;
  if (valeur.is_number()) {
    nombre = valeur.get<double>();
  } else if (valeur.is_string()) {
    const std::string& brut = valeur.get_ref<const std::string&>();
    std::size_t debut = 0;
    std::size_t fin = brut.size();
    while (debut < fin && estBlanc(brut[debut])) ++debut;
    while (fin > debut && estBlanc(brut[fin - 1])) --fin;
    const std::string texte = brut.substr(debut, fin - debut);
    if (!estDecimal(texte)) return 0;
    nombre = std::strtod(texte.c_str(), nullptr);
  }
  return std::isfinite(nombre) ? nombre : 0;
}

nlohmann::json nombreEnJson(double valeur) {
  if (!std::isfinite(valeur)) return 0;
  if (std::trunc(valeur) == valeur && std::fabs(valeur) < 9.0e15) return static_cast<std::int64_t>(valeur);
  return valeur;
}

std::string texteNombre(double valeur) { return nombreEnJson(valeur).dump(); }

}  // namespace natavia::format
