/*
 * Writes amounts as grouped whole units followed by the currency. The double and integer paths
 * each produce a sign and bare digits, which montantAvecDevise joins.
 */
#include "core/format/argent.h"

#include <cmath>
#include <cstdio>

#include "core/format/nombre.h"

namespace natavia::format {

namespace {

std::string montantAvecDevise(bool negatif, const std::string& chiffres, const std::string& devise) {
  return (negatif ? "-" : "") + grouperParTrois(chiffres) + " " + devise;
}

}  // namespace

// Expects digits alone: a sign would be counted as one and shift the grouping.
std::string grouperParTrois(const std::string& chiffres) {
  std::string groupe;
  groupe.reserve(chiffres.size() + chiffres.size() / 3);
  for (std::size_t i = 0; i < chiffres.size(); ++i) {
    // A space goes where the digits left are a multiple of three: for "1234567", before i = 1 (6
    // left) and i = 4 (3 left).
    if (i > 0 && (chiffres.size() - i) % 3 == 0) groupe += ' ';
    groupe += chiffres[i];
  }
  return groupe;
}

std::string formaterMontantEntier(long long valeur, const std::string& devise) {
  // En non signé pour que la valeur la plus négative garde sa magnitude.
  const unsigned long long magnitude =
      valeur < 0 ? 0ULL - static_cast<unsigned long long>(valeur) : static_cast<unsigned long long>(valeur);
  return montantAvecDevise(valeur < 0, std::to_string(magnitude), devise);
}

std::string formaterMontant(double valeur, const std::string& devise) {
  const double arrondi = std::isfinite(valeur) ? std::round(valeur) : 0.0;
  // The largest double has 309 digits, so 400 is enough.
  char chiffres[400];
  std::snprintf(chiffres, sizeof chiffres, "%.0f", std::fabs(arrondi));
  // -0.4 rounds to -0.0, which is not below 0, so it prints without a sign.
  return montantAvecDevise(arrondi < 0, chiffres, devise);
}

std::string formaterMontantJson(const nlohmann::json& valeur, const std::string& devise) {
  return formaterMontant(lireNombre(valeur), devise);
}

}  // namespace natavia::format
