/*
 * Converts between written dates, months and the integers used to compare them. Date texts are
 * checked for shape, then against the calendar, and become year * 10000 + month * 100 + day, so
 * integer order is date order. Invalid text gives an empty optional, while the formatting
 * functions expect a month from 1 to 12.
 */
#include "core/activite/periodes.h"

#include <array>
#include <cstdio>

#include "core/formulaire/dates.h"
#include "core/texte/casse.h"

namespace natavia::activite {

namespace {

// Does not check the length: the caller must do so first.
bool chiffres(std::string_view t, std::initializer_list<std::size_t> positions) {
  for (std::size_t i : positions)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

int nombre(std::string_view t, std::size_t debut, std::size_t taille) {
  int n = 0;
  for (std::size_t i = debut; i < debut + taille; ++i) n = n * 10 + (t[i] - '0');
  return n;
}

std::optional<Jour> jourValide(int annee, int mois, int jour) {
  // Refuses 31/02 or 29/02 in a common year. 5 November 2026 becomes 20261105.
  if (annee < 1900 || annee > 2100 || jour < 1 || jour > formulaire::joursDansLeMois(annee, mois)) return std::nullopt;
  return annee * 10000 + mois * 100 + jour;
}

constexpr std::array<const char*, 12> kAbreviations = {"janv.", "févr.", "mars",  "avr.", "mai",  "juin",
                                                       "juil.", "août",  "sept.", "oct.", "nov.", "déc."};

}  // namespace

std::optional<Jour> jourDeTexte(std::string_view t) {
  if (t.size() == 10 && t[2] == '/' && t[5] == '/' && chiffres(t, {0, 1, 3, 4, 6, 7, 8, 9}))
    return jourValide(nombre(t, 6, 4), nombre(t, 3, 2), nombre(t, 0, 2));
  // Longer text is accepted here, so a time may follow the date; the slash form must be exactly
  // ten characters.
  if (t.size() >= 10 && t[4] == '-' && t[7] == '-' && chiffres(t, {0, 1, 2, 3, 5, 6, 8, 9}))
    return jourValide(nombre(t, 0, 4), nombre(t, 5, 2), nombre(t, 8, 2));
  return std::nullopt;
}

std::optional<Jour> jourDeValeur(const nlohmann::json* valeur) {
  if (!valeur || !valeur->is_string()) return std::nullopt;
  return jourDeTexte(valeur->get_ref<const std::string&>());
}

Mois moisDecale(Mois m, int n) {
  // Counts months from zero to cross years: January 2026 minus 1 gives 24311, which is 2025 * 12 +
  // 11, so December 2025.
  const int total = m.annee * 12 + (m.mois - 1) + n;
  return {total / 12, total % 12 + 1};
}

Jour premierJour(Mois m) { return m.annee * 10000 + m.mois * 100 + 1; }

Jour dernierJour(Mois m) { return m.annee * 10000 + m.mois * 100 + formulaire::joursDansLeMois(m.annee, m.mois); }

Jour jourDuMois(Mois m, int jour) {
  const int dernier = formulaire::joursDansLeMois(m.annee, m.mois);
  // Day 31 in April becomes 30, and a day below 1 becomes 1.
  return m.annee * 10000 + m.mois * 100 + (jour < 1 ? 1 : jour > dernier ? dernier : jour);
}

Periode periodeDuMois(Mois m) { return {premierJour(m), dernierJour(m)}; }

std::string cleMois(Mois m) {
  char texte[16];
  std::snprintf(texte, sizeof texte, "%04d-%02d", m.annee, m.mois);
  return texte;
}

std::optional<Mois> lireCleMois(std::string_view cle) {
  if (cle.size() != 7 || cle[4] != '-' || !chiffres(cle, {0, 1, 2, 3, 5, 6})) return std::nullopt;
  const Mois m{nombre(cle, 0, 4), nombre(cle, 5, 2)};
  if (m.annee < 1900 || m.annee > 2100 || m.mois < 1 || m.mois > 12) return std::nullopt;
  return m;
}

std::string libelleMois(Mois m) {
  return texte::enMinuscules(formulaire::nomsDesMois()[static_cast<std::size_t>(m.mois - 1)]) + " " +
         std::to_string(m.annee);
}

std::string libelleMoisCourt(Mois m) {
  char annee[8];
  // Two digits are kept, so 2005 gives "05".
  std::snprintf(annee, sizeof annee, "%02d", m.annee % 100);
  return std::string(kAbreviations[static_cast<std::size_t>(m.mois - 1)]) + " " + annee;
}

std::string periodeDistrict(Mois m) {
  char texte[16];
  std::snprintf(texte, sizeof texte, "%04d%02d", m.annee, m.mois);
  return texte;
}

std::string texteJour(Jour j) {
  char texte[16];
  // 20261105 splits into 05, 11 and 2026.
  std::snprintf(texte, sizeof texte, "%02d/%02d/%04d", j % 100, j / 100 % 100, j / 10000);
  return texte;
}

}  // namespace natavia::activite
