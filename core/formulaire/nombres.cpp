#include "core/formulaire/nombres.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/format/argent.h"
#include "core/format/nombre.h"
#include "core/texte/casse.h"
#include "core/texte/motifs.h"

namespace natavia::formulaire {

namespace {

using texte::commencePar;
using texte::commenceParUn;
using texte::contient;
using texte::contientUn;

bool estChiffre(char c) { return c >= '0' && c <= '9'; }

// Espaces simples, insécables (U+00A0) et fines insécables (U+202F) retirés,
// première virgule changée en point.
std::string sansEspacesVirgulePoint(std::string_view texte) {
  std::string sortie;
  sortie.reserve(texte.size());
  bool virgule = false;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (c == ' ') continue;
    if (texte.compare(i, 2, "\xC2\xA0") == 0) {
      ++i;
      continue;
    }
    if (texte.compare(i, 3, "\xE2\x80\xAF") == 0) {
      i += 2;
      continue;
    }
    if (c == ',' && !virgule) {
      virgule = true;
      sortie.push_back('.');
      continue;
    }
    sortie.push_back(c);
  }
  return sortie;
}

// Signe, chiffres, point décimal, exposant : l'écriture décimale d'un nombre.
bool estDecimal(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t chiffres = 0;
  while (i < t.size() && estChiffre(t[i])) ++i, ++chiffres;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && estChiffre(t[i])) ++i, ++chiffres;
  }
  if (chiffres == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exposant = 0;
    while (i < t.size() && estChiffre(t[i])) ++i, ++exposant;
    if (exposant == 0) return false;
  }
  return i == t.size();
}

std::optional<double> lireDecimal(const std::string& texte) {
  if (!estDecimal(texte)) return std::nullopt;
  const double valeur = std::strtod(texte.c_str(), nullptr);
  if (!std::isfinite(valeur)) return std::nullopt;
  return valeur;
}

}  // namespace

bool estChampMontant(std::string_view cleBrute, std::string_view type) {
  if (type == "montant") return true;
  const std::string cle = texte::enMinuscules(cleBrute);
  if (contientUn(cle, {"pct", "pourcent", "taux", "nb_", "nombre_", "quantite", "qte", "duree", "mois", "jour", "heure",
                       "age", "note", "score", "km", "kilometr", "annee"}))
    return false;
  if (type != "calcule" && type != "entier" && type != "decimal") return false;
  return contientUn(cle, {"montant",         "solde",          "total",
                          "verse",           "attendu",        "arriere",
                          "avance",          "cout",           "prix",
                          "valeur",          "recette",        "charge",
                          "benefice",        "marge",          "reste",
                          "acompte",         "tarif",          "frais",
                          "cotisation",      "offrande",       "dime",
                          "loyer",           "salaire",        "caution",
                          "plafond",         "contrib",        "part_proprietaire",
                          "part_conducteur", "part_chauffeur", "part_controleur",
                          "penalite",        "amende"});
}

std::optional<double> lireNombreSouple(const nlohmann::json& valeur) {
  if (valeur.is_number()) {
    const double nombre = valeur.get<double>();
    if (!std::isfinite(nombre)) return std::nullopt;
    return nombre;
  }
  if (!valeur.is_string()) return std::nullopt;
  const std::string texte = sansEspacesVirgulePoint(texte::rogner(valeur.get_ref<const std::string&>()));
  return lireDecimal(texte);
}

nlohmann::json analyserSaisieNombre(std::string_view saisie, bool decimal) {
  const std::string nettoye = sansEspacesVirgulePoint(saisie);
  std::string garde;
  for (char c : nettoye)
    if (estChiffre(c) || c == '-' || (decimal && c == '.')) garde.push_back(c);
  if (garde.empty() || garde == "-" || garde == "." || garde == "-.") return "";
  const auto nombre = lireDecimal(garde);
  if (!nombre) return "";
  return format::nombreEnJson(*nombre);
}

std::string texteSaisieNombre(const nlohmann::json& valeur, std::string_view type, bool focus) {
  if (focus) return valeurEnTexte(valeur);
  if (valeur.is_null() || (valeur.is_string() && valeur.get_ref<const std::string&>().empty())) return "";
  const auto nombre = lireNombreSouple(valeur);
  if (!nombre) return valeurEnTexte(valeur);
  if (type == "decimal") return formaterNombreFrancais(*nombre, 4);
  const double entier = std::trunc(*nombre);
  char chiffres[400];
  std::snprintf(chiffres, sizeof chiffres, "%.0f", std::fabs(entier));
  return (entier < 0 ? "-" : "") + format::grouperParTrois(chiffres);
}

std::string formaterNombreFrancais(double valeur, int decimales) {
  if (!std::isfinite(valeur)) return "0";
  // Arrondi de la moitié vers le haut sur l'écriture décimale : 2,345 donne 2,35
  // comme le lit l'utilisateur, même si le binaire est juste en dessous.
  const double facteur = std::pow(10.0, decimales);
  const double echelle = std::fabs(valeur) * facteur;
  double arrondi = std::round(echelle);
  const double moitie = std::floor(echelle) + 0.5;
  if (std::fabs(echelle - moitie) <= 1e-9 * std::max(1.0, echelle)) arrondi = std::floor(echelle) + 1;
  char texte[400];
  std::snprintf(texte, sizeof texte, "%.*f", decimales, arrondi / facteur);
  const std::string brut = texte;
  std::string partieEntiere = brut;
  std::string partieDecimale;
  if (const auto point = brut.find('.'); point != std::string::npos) {
    partieEntiere = brut.substr(0, point);
    partieDecimale = brut.substr(point + 1);
    while (!partieDecimale.empty() && partieDecimale.back() == '0') partieDecimale.pop_back();
  }
  const bool nul = arrondi == 0;
  std::string sortie = (valeur < 0 && !nul ? "-" : "") + format::grouperParTrois(partieEntiere);
  if (!partieDecimale.empty()) sortie += "," + partieDecimale;
  return sortie;
}

std::string valeurEnTexte(const nlohmann::json& valeur) {
  if (valeur.is_string()) return valeur.get<std::string>();
  if (valeur.is_null()) return "";
  if (valeur.is_number_unsigned()) return std::to_string(valeur.get<std::uint64_t>());
  if (valeur.is_number_integer()) return std::to_string(valeur.get<std::int64_t>());
  if (valeur.is_number()) return format::texteNombre(valeur.get<double>());
  if (valeur.is_boolean()) return valeur.get<bool>() ? "true" : "false";
  return valeur.dump();
}

}  // namespace natavia::formulaire
