/*
 * Builds names that can serve as a folder or file prefix from the product's display name and
 * abbreviation.
 */
#include "core/produit/dossier.h"

#include "core/produit/constantes.h"
#include "core/texte/accents.h"

namespace natavia::produit {

std::string nomDossierApplication(std::string_view nomAffiche) {
  std::string garde;
  for (char c : texte::retirerAccents(nomAffiche)) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '-')
      garde.push_back(c);
  }
  // Only blanks are trimmed, after the filtering: " A/B! " gives "AB", and a name with nothing
  // usable gives "ORVANE".
  const auto debut = garde.find_first_not_of(' ');
  if (debut == std::string::npos) return "ORVANE";
  return garde.substr(debut, garde.find_last_not_of(' ') - debut + 1);
}

std::string prefixeFichiers() {
  // Works on a copy; the constant keeps its capitals.
  std::string prefixe = kAbreviation;
  for (char& c : prefixe) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return prefixe;
}

}  // namespace natavia::produit
