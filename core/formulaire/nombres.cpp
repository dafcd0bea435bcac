/*
 * Turns what a user types in a number field into JSON, and stored JSON values back into text for
 * the field or the screen. Formatting works on decimal digits rather than on the double: the
 * shortest writing is found first, rounded digit by digit, then split into a grouped whole part
 * and a fraction. Typing goes the other way, filtering characters before parsing, with empty text
 * standing for no number. valeurEnTexte serves as the fallback for a focused field and for a value
 * that does not read as a number.
 */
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

using modules::TypeChamp;

namespace {

using texte::commencePar;
using texte::commenceParUn;
using texte::contient;
using texte::contientUn;

// Écriture décimale d'un nombre positif : chiffres, dont les `entiers` premiers
// forment la partie entière (au moins un).
struct EcritureDecimale {
  // Holds no separator: "2345" with entiers at 1 stands for 2.345.
  std::string chiffres;
  int entiers = 1;
};

// La plus courte écriture qui relit le même double : celle que l'utilisateur a
// tapée ou lit (2.345 et non 2.34499999…). Les moitiés se décident sur elle.
EcritureDecimale ecritureLaPlusCourte(double positif) {
  char texte[64];
  // Seventeen significant digits are enough to read back a finite double, so the last pass is
  // exact even without the break. For 2.345 the loop stops at precision 4 with "2.345e+00".
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(texte, sizeof texte, "%.*e", precision - 1, positif);
    if (std::strtod(texte, nullptr) == positif) break;
  }
  std::string mantisse;
  const char* c = texte;
  for (; *c != '\0' && *c != 'e'; ++c)
    if (texte::estChiffre(*c)) mantisse.push_back(*c);
  const int exposant = *c == 'e' ? std::atoi(c + 1) : 0;
  EcritureDecimale d;
  // A negative exponent needs leading zeros so that one whole digit remains: 0.05 gives mantissa 5
  // and exponent -2, hence "005" with one whole digit. Otherwise zeros may be added on the right:
  // 25000 gives 25 and 4, hence "25000" with five whole digits.
  if (exposant < 0) {
    d.chiffres = std::string(static_cast<std::size_t>(-exposant), '0') + mantisse;
  } else {
    d.chiffres = mantisse;
    if (d.chiffres.size() < static_cast<std::size_t>(exposant) + 1)
      d.chiffres.resize(static_cast<std::size_t>(exposant) + 1, '0');
    d.entiers = exposant + 1;
  }
  return d;
}

// Garde `decimales` chiffres après la virgule, la moitié arrondie vers le haut.
void arrondirMoitieEnHaut(EcritureDecimale& d, int decimales) {
  const std::size_t garde = static_cast<std::size_t>(d.entiers + std::max(0, decimales));
  if (d.chiffres.size() <= garde) {
    d.chiffres.resize(garde, '0');
    return;
  }
  // Only the first dropped digit decides: 2.345 at two decimals looks at the 5 and becomes 2.35.
  // The sign is not known here, so negative values round away from zero.
  const bool hausse = d.chiffres[garde] >= '5';
  d.chiffres.resize(garde);
  if (!hausse) return;
  // The carry runs left through the nines. If it passes the first digit, a 1 is inserted and the
  // whole part grows: 9.996 at two decimals goes from 999 to 000, then 1000 with two whole digits,
  // that is 10.00.
  std::size_t i = garde;
  while (i > 0 && d.chiffres[i - 1] == '9') d.chiffres[--i] = '0';
  if (i > 0) {
    ++d.chiffres[i - 1];
  } else {
    d.chiffres.insert(d.chiffres.begin(), '1');
    ++d.entiers;
  }
}

}  // namespace

bool estChampMontant(std::string_view cleBrute, TypeChamp type) {
  if (type == TypeChamp::Montant) return true;
  const std::string cle = texte::enMinuscules(cleBrute);
  // The refusals come before the money words because a key can hold both: a computed taux_marge is
  // refused on taux before marge is looked for.
  if (contientUn(cle, {"pct", "pourcent", "taux", "nb_", "nombre_", "quantite", "qte", "duree", "mois", "jour", "heure",
                       "age", "note", "score", "km", "kilometr", "annee"}))
    return false;
  if (type != TypeChamp::Calcule && type != TypeChamp::Entier && type != TypeChamp::Decimal) return false;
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

nlohmann::json analyserSaisieNombre(std::string_view saisie, bool decimal) {
  const std::string nettoye = format::sansEspacesVirgulePoint(saisie);
  std::string garde;
  for (char c : nettoye)
    if (texte::estChiffre(c) || c == '-' || (decimal && c == '.')) garde.push_back(c);
  // A sign or point typed before the first digit is not a number yet, so it gives empty text
  // rather than an error.
  if (garde.empty() || garde == "-" || garde == "." || garde == "-.") return "";
  const auto nombre = format::lireDecimal(garde);
  if (!nombre) return "";
  return format::nombreEnJson(*nombre);
}

std::string texteSaisieNombre(const nlohmann::json& valeur, TypeChamp type, bool focus) {
  if (focus) return valeurEnTexte(valeur);
  if (valeur.is_null() || (valeur.is_string() && valeur.get_ref<const std::string&>().empty())) return "";
  const auto nombre = format::lireNombreSouple(valeur);
  if (!nombre) return valeurEnTexte(valeur);
  if (type == TypeChamp::Decimal) return formaterNombreFrancais(*nombre, 4);
  // Cut toward zero, not rounded: 25000.9 shows as 25 000. The largest double has 309 whole
  // digits, which the buffer below can hold.
  const double entier = std::trunc(*nombre);
  char chiffres[400];
  std::snprintf(chiffres, sizeof chiffres, "%.0f", std::fabs(entier));
  return (entier < 0 ? "-" : "") + format::grouperParTrois(chiffres);
}

std::string formaterNombreFrancais(double valeur, int decimales) {
  if (!std::isfinite(valeur)) return "0";
  EcritureDecimale d = ecritureLaPlusCourte(std::fabs(valeur));
  arrondirMoitieEnHaut(d, decimales);
  std::string partieEntiere = d.chiffres.substr(0, static_cast<std::size_t>(d.entiers));
  std::string partieDecimale = d.chiffres.substr(static_cast<std::size_t>(d.entiers));
  while (!partieDecimale.empty() && partieDecimale.back() == '0') partieDecimale.pop_back();
  // Tested after rounding and after the final zeros are removed, so that -0.00001 at four decimals
  // shows 0 without a sign.
  const bool nul = partieEntiere.find_first_not_of('0') == std::string::npos && partieDecimale.empty();
  std::string sortie = (valeur < 0 && !nul ? "-" : "") + format::grouperParTrois(partieEntiere);
  if (!partieDecimale.empty()) sortie += "," + partieDecimale;
  return sortie;
}

std::string valeurEnTexte(const nlohmann::json& valeur) {
  if (valeur.is_string()) return valeur.get<std::string>();
  if (valeur.is_null()) return "";
  // Unsigned goes first because is_number_integer is also true for unsigned values, and one beyond
  // the int64_t range would change on the signed path.
  if (valeur.is_number_unsigned()) return std::to_string(valeur.get<std::uint64_t>());
  if (valeur.is_number_integer()) return std::to_string(valeur.get<std::int64_t>());
  if (valeur.is_number()) return format::texteNombre(valeur.get<double>());
  if (valeur.is_boolean()) return valeur.get<bool>() ? "true" : "false";
  // Invalid UTF-8 is replaced, since the default handler of dump would throw.
  return valeur.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace natavia::formulaire
