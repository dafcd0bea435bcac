/*
 * Checks, masks, sorts and lays out calendar dates typed as day/month/year. Shape tests run before
 * digits are read, and one full check yields the ISO form that the calendar functions slice by
 * position. Messages while typing judge only the parts already entered; those on leaving the field
 * apply the full check. No state is kept between calls.
 */
#include "core/formulaire/dates.h"

#include <algorithm>
#include <cstdio>

#include "core/texte/casse.h"
#include "core/texte/motifs.h"

namespace natavia::formulaire {

namespace {

// Callers must have checked that the range exists and holds only digits, as nothing is tested
// here. From "20/11/2026", start 3 and length 2 give 11.
int lireChiffres(std::string_view texte, std::size_t debut, std::size_t nombre) {
  int valeur = 0;
  for (std::size_t i = debut; i < debut + nombre; ++i) valeur = valeur * 10 + (texte[i] - '0');
  return valeur;
}

bool formeJjMmAaaa(std::string_view t) {
  // The length test must come first, since it makes the fixed indices below valid.
  if (t.size() != 10 || t[2] != '/' || t[5] != '/') return false;
  for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!texte::estChiffre(t[i])) return false;
  return true;
}

// Only the first ten characters count, so "2026-11-20T08:00" passes. Month and day ranges are not
// checked.
bool commenceParIso(std::string_view t) {
  if (t.size() < 10 || t[4] != '-' || t[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!texte::estChiffre(t[i])) return false;
  return true;
}

// Jour de la semaine, 0 = dimanche (congruence de Zeller, calendrier grégorien).
int jourDeLaSemaine(int annee, int mois, int jour) {
  static const int decalages[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  // January and February count with the previous year, so a leap day affects only the months after
  // it. For 1 November 2026: 2026 + 506 - 20 + 5 + 2 + 1 = 2520, remainder 0, a Sunday.
  if (mois < 3) annee -= 1;
  return (annee + annee / 4 - annee / 100 + annee / 400 + decalages[mois - 1] + jour) % 7;
}

}  // namespace

bool estBissextile(int annee) { return (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0; }

int joursDansLeMois(int annee, int mois) {
  static const int jours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Returning 0 keeps the table index in range and leaves no day valid for such a month.
  if (mois < 1 || mois > 12) return 0;
  return mois == 2 && estBissextile(annee) ? 29 : jours[mois - 1];
}

ControleDate controlerDate(std::string_view texte) {
  const std::string t = texte::rogner(texte);
  if (!formeJjMmAaaa(t)) return {false, "", "Format attendu : JJ/MM/AAAA (ex. 20/11/2026)."};
  const int jour = lireChiffres(t, 0, 2);
  const int mois = lireChiffres(t, 3, 2);
  const int annee = lireChiffres(t, 6, 4);
  if (mois < 1 || mois > 12) return {false, "", "Le mois doit être compris entre 01 et 12."};
  if (annee < 1900 || annee > 2100) return {false, "", "L'année doit être comprise entre 1900 et 2100."};
  // Month and year are already in range here, so the day limit is meaningful: 29/02/2026 fails
  // against 28, 29/02/2028 passes.
  if (jour < 1 || jour > joursDansLeMois(annee, mois))
    return {false, "", "La date " + t + " n'existe pas dans le calendrier."};
  return {true, t.substr(6, 4) + "-" + t.substr(3, 2) + "-" + t.substr(0, 2), ""};
}

std::string masquerDate(std::string_view saisie) {
  // An ISO value must be caught before digits are gathered, otherwise its year would be read as
  // day and month.
  if (commenceParIso(saisie))
    return std::string(saisie.substr(8, 2)) + "/" + std::string(saisie.substr(5, 2)) + "/" +
           std::string(saisie.substr(0, 4));
  std::string chiffres;
  for (char c : saisie)
    if (texte::estChiffre(c) && chiffres.size() < 8) chiffres.push_back(c);
  // A slash appears only once a digit follows it: "20" stays "20", "201" becomes "20/1". Erasing
  // back to two digits therefore leaves no trailing slash.
  if (chiffres.size() <= 2) return chiffres;
  if (chiffres.size() <= 4) return chiffres.substr(0, 2) + "/" + chiffres.substr(2);
  return chiffres.substr(0, 2) + "/" + chiffres.substr(2, 2) + "/" + chiffres.substr(4);
}

std::optional<std::string> messageDateEnDirect(std::string_view masque, bool obligatoire) {
  if (masque.empty()) {
    if (obligatoire) return std::string("La date est obligatoire (format JJ/MM/AAAA).");
    return std::nullopt;
  }
  std::string chiffres;
  for (char c : masque)
    if (texte::estChiffre(c)) chiffres.push_back(c);
  // Counting digits rather than characters lets the day be judged before the month is typed.
  if (chiffres.size() >= 2) {
    const int jour = lireChiffres(chiffres, 0, 2);
    if (jour < 1 || jour > 31) return std::string("Le jour doit être compris entre 01 et 31.");
  }
  if (chiffres.size() >= 4) {
    const int mois = lireChiffres(chiffres, 2, 2);
    if (mois < 1 || mois > 12) return std::string("Le mois doit être compris entre 01 et 12.");
  }
  // Catches what the separate ranges let through: "31/02/2026" has a plausible day and month but
  // fails the calendar check.
  if (masque.size() == 10) {
    const ControleDate controle = controlerDate(masque);
    if (!controle.valide) return controle.message;
  }
  return std::nullopt;
}

std::optional<std::string> messageDateEnQuittant(std::string_view texte, bool obligatoire) {
  if (texte::rogner(texte).empty()) {
    if (obligatoire) return std::string("La date est obligatoire (format JJ/MM/AAAA).");
    return std::nullopt;
  }
  // An unfinished date such as "20/11", silent while typing, gets the format message here.
  const ControleDate controle = controlerDate(texte);
  if (controle.valide) return std::nullopt;
  return controle.message;
}

std::string isoVersAffichage(std::string_view texte) {
  if (!commenceParIso(texte)) return std::string(texte);
  return std::string(texte.substr(8, 2)) + "/" + std::string(texte.substr(5, 2)) + "/" +
         std::string(texte.substr(0, 4));
}

std::string cleTriDate(std::string_view texte) {
  if (!formeJjMmAaaa(texte)) return std::string(texte);
  // Year, month, day order makes plain text comparison chronological: "20/11/2026" gives
  // "20261120". Each replacement keeps the length, so later positions stay right.
  std::string cle(8, '0');
  cle.replace(0, 4, texte.substr(6, 4));
  cle.replace(4, 2, texte.substr(3, 2));
  cle.replace(6, 2, texte.substr(0, 2));
  return cle;
}

GrilleCalendrier grilleCalendrier(int annee, int mois, std::string_view valeurChamp) {
  // Clamping precedes the weekday and month length lookups, which index tables by month.
  annee = std::clamp(annee, kAnneeCalendrierMin, kAnneeCalendrierMax);
  mois = std::clamp(mois, 1, 12);
  GrilleCalendrier grille;
  grille.annee = annee;
  grille.mois = mois;
  // Shifts a week starting on Sunday to one starting on Monday: Sunday (0) leaves 6 blank cells,
  // Monday (1) leaves none.
  grille.casesVides = (jourDeLaSemaine(annee, mois, 1) + 6) % 7;
  grille.nombreJours = joursDansLeMois(annee, mois);
  const ControleDate controle = controlerDate(valeurChamp);
  // The day is marked only when the field's date belongs to the month shown.
  if (controle.valide && lireChiffres(controle.iso, 0, 4) == annee && lireChiffres(controle.iso, 5, 2) == mois)
    grille.jourMarque = lireChiffres(controle.iso, 8, 2);
  return grille;
}

GrilleCalendrier grilleOuverture(std::string_view valeurChamp, int anneeDuJour, int moisDuJour) {
  const ControleDate controle = controlerDate(valeurChamp);
  if (controle.valide)
    return grilleCalendrier(lireChiffres(controle.iso, 0, 4), lireChiffres(controle.iso, 5, 2), valeurChamp);
  // An empty or invalid field opens on the current month, with no day marked.
  return grilleCalendrier(anneeDuJour, moisDuJour, valeurChamp);
}

int anneeDecalee(int annee, int decalage) {
  return std::clamp(annee + decalage, kAnneeCalendrierMin, kAnneeCalendrierMax);
}

const std::vector<std::string>& nomsDesMois() {
  static const std::vector<std::string> noms = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                                "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
  return noms;
}

const std::vector<std::string>& entetesDesJours() {
  // Starts on Monday, matching the blank cells computed for the grid.
  static const std::vector<std::string> entetes = {"Lu", "Ma", "Me", "Je", "Ve", "Sa", "Di"};
  return entetes;
}

}  // namespace natavia::formulaire
