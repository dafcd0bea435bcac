/*
 * Spells amounts in French words. nombreEnLettres cuts the number into groups of three digits,
 * moinsDeMille and moinsDeCent spell a group, and montantEnLettres adds the sign, the currency
 * name and the capital. The pluriel flag passed down decides whether "cent" and "quatre-vingt" may
 * take their final s.
 */
#include "core/format/montant_lettres.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/format/argent.h"

namespace natavia::format {

namespace {

const std::array<const char*, 20> kUnites = {"zéro",     "un",     "deux",  "trois",    "quatre",   "cinq",    "six",
                                             "sept",     "huit",   "neuf",  "dix",      "onze",     "douze",   "treize",
                                             "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};

// Indexed by the tens digit; the first two are empty because moinsDeCent handles numbers below 20
// through kUnites.
const std::array<const char*, 7> kDizaines = {"", "", "vingt", "trente", "quarante", "cinquante", "soixante"};

// Au-delà, les mots perdraient leur sens face à la précision d'un double.
constexpr double kLimiteEnLettres = 1e18;

// n must be below 100, or the table indexes would run past their end.
std::string moinsDeCent(unsigned n, bool pluriel) {
  if (n < 20) return kUnites[n];
  const unsigned dizaine = n / 10;
  const unsigned unite = n % 10;
  if (dizaine == 7 || dizaine == 9) {
    if (n == 71) return "soixante et onze";
    // 70 to 79 and 90 to 99 count on from ten: 75 gives unite 5, so "soixante" and kUnites[15],
    // "soixante-quinze"; 97 gives "quatre-vingt-dix-sept".
    return std::string(dizaine == 7 ? "soixante" : "quatre-vingt") + "-" + kUnites[10 + unite];
  }
  if (dizaine == 8) {
    if (unite == 0) return pluriel ? "quatre-vingts" : "quatre-vingt";
    // No "et" with 81, unlike 21 to 61: "quatre-vingt-un".
    return std::string("quatre-vingt-") + kUnites[unite];
  }
  const std::string mot = kDizaines[dizaine];
  if (unite == 0) return mot;
  if (unite == 1) return mot + " et un";
  return mot + "-" + kUnites[unite];
}

std::string moinsDeMille(unsigned n, bool pluriel) {
  const unsigned centaines = n / 100;
  const unsigned reste = n % 100;
  if (centaines == 0) return moinsDeCent(reste, pluriel);
  std::string texte = centaines == 1 ? "cent" : std::string(kUnites[centaines]) + " cent";
  // The s needs a multiplied and final "cent": "deux cents", but "deux cent un" and, with pluriel
  // false, "deux cent mille".
  if (centaines > 1 && reste == 0 && pluriel) texte += "s";
  if (reste != 0) texte += " " + moinsDeCent(reste, pluriel);
  return texte;
}

void ajouter(std::string& texte, const std::string& partie) {
  if (!texte.empty()) texte += ' ';
  texte += partie;
}

std::string majusculesSansEspaces(const std::string& texte) {
  std::size_t debut = 0;
  std::size_t fin = texte.size();
  while (debut < fin && std::isspace(static_cast<unsigned char>(texte[debut]))) ++debut;
  while (fin > debut && std::isspace(static_cast<unsigned char>(texte[fin - 1]))) --fin;
  std::string resultat = texte.substr(debut, fin - debut);
  for (char& c : resultat) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return resultat;
}

bool estVoyelle(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

}  // namespace

std::string nombreEnLettres(unsigned long long n) {
  if (n == 0) return "zéro";
  const unsigned long long milliards = n / 1000000000ULL;
  const unsigned millions = static_cast<unsigned>((n / 1000000ULL) % 1000);
  const unsigned milliers = static_cast<unsigned>((n / 1000ULL) % 1000);
  const unsigned reste = static_cast<unsigned>(n % 1000);
  std::string texte;
  if (milliards >= 1000) {
    // From 10^12 the count of milliards itself exceeds three digits and is spelled by recursion:
    // 10^12 gives "mille milliards". One level is enough, since the largest 64-bit value leaves 18
    // milliards in the inner call.
    ajouter(texte, nombreEnLettres(milliards) + " milliards");
  } else if (milliards > 0) {
    ajouter(texte, moinsDeMille(static_cast<unsigned>(milliards), true) + (milliards > 1 ? " milliards" : " milliard"));
  }
  if (millions > 0) ajouter(texte, moinsDeMille(millions, true) + (millions > 1 ? " millions" : " million"));
  // "mille" stands alone, without "un" before it.
  if (milliers == 1) ajouter(texte, "mille");
  // pluriel is false because "mille" follows directly: 80 000 is "quatre-vingt mille", whereas
  // "quatre-vingts millions" keeps its s.
  if (milliers > 1) ajouter(texte, moinsDeMille(milliers, false) + " mille");
  if (reste > 0) ajouter(texte, moinsDeMille(reste, true));
  return texte;
}

std::string nomDevise(const std::string& devise, bool pluriel) {
  const std::string code = majusculesSansEspaces(devise);
  if (code == "CDF") return pluriel ? "francs congolais" : "franc congolais";
  if (code == "EUR" || code == "€") return pluriel ? "euros" : "euro";
  if (code == "USD" || code == "$") return pluriel ? "dollars américains" : "dollar américain";
  // Any other code, "FCFA" included, gets this name.
  return pluriel ? "francs CFA" : "franc CFA";
}

std::string montantEnLettres(double valeur, const std::string& devise) {
  const double arrondi = std::isfinite(valeur) ? std::round(valeur) : 0.0;
  const double magnitude = std::fabs(arrondi);
  std::string texte;
  // Past the limit the amount is written in grouped digits, which also keeps the conversion to
  // unsigned long long below within range.
  if (magnitude >= kLimiteEnLettres) {
    char chiffres[400];
    std::snprintf(chiffres, sizeof chiffres, "%.0f", magnitude);
    texte = grouperParTrois(chiffres);
  } else {
    texte = nombreEnLettres(static_cast<unsigned long long>(magnitude));
  }
  if (arrondi < 0) texte = "moins " + texte;
  // Zero and one take the singular: "zéro franc CFA".
  const std::string nom = nomDevise(devise, magnitude > 1);
  // « un million de francs », « deux milliards d'euros » : le nom se lie par « de » quand
  // le nombre finit sur million(s) ou milliard(s), jamais derrière des chiffres.
  const bool de = magnitude < kLimiteEnLettres && magnitude >= 1e6 && std::fmod(magnitude, 1e6) == 0;
  // 2 000 000 is a multiple of a million and gives "deux millions de francs CFA"; 1 500 000 ends
  // on "mille" and takes a plain space.
  texte += !de ? " " : estVoyelle(nom[0]) ? " d'" : " de ";
  texte += nom;
  // Changing one byte is enough, as the possible first words start with an unaccented letter and
  // digits are left as they are.
  texte[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(texte[0])));
  return texte;
}

}  // namespace natavia::format
