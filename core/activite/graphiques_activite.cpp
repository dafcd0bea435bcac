/*
 * Builds the accueil charts from an activity already read back: drawing geometry, a summary
 * sentence, a year-on-year comparison and a table of the same figures. modelesGraphiques makes one
 * model per entry of kSeries, with one bar per month, and graphiquesAccueil derives everything
 * else from those models, so charts and table cannot disagree. Models and kSeries are matched by
 * position. The activity needs at least one month, which lireActivite ensures.
 */
#include "core/activite/graphiques_activite.h"

#include <algorithm>
#include <array>

#include "core/activite/indicateurs_mensuels.h"
#include "core/texte/casse.h"

namespace natavia::activite {

namespace {

using json = nlohmann::json;

struct Serie {
  const char* code;
  const char* titre;
};

// The order here sets that of the charts and of the table columns. Each code must exist in the
// monthly catalogue, since the lookup result is used directly.
constexpr std::array<Serie, 3> kSeries = {{
    {"naissances.bebes", "Bébés nés"},
    {"cpn.visites", "Visites CPN"},
    {"caisse.solde", "Solde net de caisse"},
}};

// A single month is written with its long label instead of a range with two equal ends.
std::string etendue(const ActiviteLue& a) {
  const std::string debut = libelleMoisCourt(a.mois.front());
  return a.mois.size() == 1 ? libelleMois(a.mois.front()) : debut + " – " + libelleMoisCourt(a.mois.back());
}

// « Bébés nés, de déc. 25 à nov. 26 : 31 au total, au plus 6 (mars 2026). »
std::string resume(const documents::ModeleGraphique& m, const std::string& periode) {
  double total = 0;
  const documents::BarreGraphique* plus = nullptr;
  for (const auto& b : m.barres) {
    total += b.valeur;
    // The strict comparison keeps the earliest month on a tie. Starting from no bar rather than
    // from 0 finds the right maximum even when every value is negative, as a net balance can be.
    if (!plus || b.valeur > plus->valeur) plus = &b;
  }
  std::string texte = m.titre + ", " + periode + " : " + documents::texteValeurGraphique(m, total) + " au total";
  if (plus) texte += ", au plus " + documents::texteValeurGraphique(m, plus->valeur) + " (" + plus->libelleLong + ")";
  return texte + ".";
}

json comparaison(const ActiviteLue& a, const documents::ModeleGraphique& m, const std::string& code) {
  const auto trouve = a.comparaison.find(code);
  // Returns JSON null when no comparison was requested or when this indicator was not received.
  if (!a.compare || trouve == a.comparaison.end()) return nullptr;
  const auto [enCours, anDernier] = trouve->second;
  const double ecart = enCours - anDernier;
  std::string texte = a.libelleEnCours + " : " + documents::texteValeurGraphique(m, enCours) + ", contre " +
                      documents::texteValeurGraphique(m, anDernier) + " " + a.libelleAnDernier;
  // Only the plus sign is added by hand. 31 against 28 gives a gap of 3, a "+" and "hausse"; 28
  // against 31 gives -3, no added sign, and "baisse".
  texte += ecart == 0 ? " (stable)."
                      : " (" + std::string(ecart > 0 ? "+" : "") + documents::texteValeurGraphique(m, ecart) + ").";
  return {{"texte", texte::premiereEnMajuscule(texte)},
          {"sens", ecart > 0   ? "hausse"
                   : ecart < 0 ? "baisse"
                               : "stable"}};
}

}  // namespace

std::vector<documents::ModeleGraphique> modelesGraphiques(const ActiviteLue& a, const std::string& devise) {
  std::vector<documents::ModeleGraphique> modeles;
  for (const auto& s : kSeries) {
    documents::ModeleGraphique m;
    m.titre = s.titre;
    m.estMontant = trouverIndicateurMensuel(s.code)->estMontant;
    m.devise = devise;
    for (std::size_t k = 0; k < a.mois.size(); ++k) {
      const std::string court = libelleMoisCourt(a.mois[k]);
      // The bar's short label drops the year by cutting at the last space: "déc. 25" becomes
      // "déc."; a label without a space stays whole. The final flag is true for the last month
      // only.
      m.barres.push_back(
          {court.substr(0, court.rfind(' ')), libelleMois(a.mois[k]), a.valeur(s.code, k), k + 1 == a.mois.size()});
    }
    modeles.push_back(std::move(m));
  }
  return modeles;
}

json graphiquesAccueil(const ActiviteLue& a, const std::string& devise, const documents::CadreGraphique& cadre) {
  const auto modeles = modelesGraphiques(a, devise);
  const std::string periode = etendue(a);
  json graphiques = json::array();
  json entetes = json::array({"Mois"});
  for (std::size_t s = 0; s < kSeries.size(); ++s) {
    const auto& m = modeles[s];
    graphiques.push_back({{"code", kSeries[s].code},
                          {"titre", m.titre},
                          {"resume", resume(m, periode)},
                          {"geometrie", documents::geometrieEnJson(documents::geometrieGraphique(m, cadre))},
                          {"comparaison", comparaison(a, m, kSeries[s].code)}});
    entetes.push_back(m.titre);
  }
  json lignes = json::array();
  // One row per month, one cell per model after the month's name, in the order of the headers.
  // Reading barres[k] relies on each model having a bar for each month, zeros included.
  for (std::size_t k = 0; k < a.mois.size(); ++k) {
    json ligne = json::array({libelleMois(a.mois[k])});
    for (const auto& m : modeles) ligne.push_back(documents::texteValeurGraphique(m, m.barres[k].valeur));
    lignes.push_back(std::move(ligne));
  }
  return {{"periode", periode},
          {"graphiques", std::move(graphiques)},
          {"tableau",
           {{"legende", "Chiffres mois par mois, " + periode}, {"entetes", entetes}, {"lignes", std::move(lignes)}}}};
}

}  // namespace natavia::activite
