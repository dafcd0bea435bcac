/*
 * Turns a request for several months into the activity JSON, and reads such a JSON back into a
 * typed form. On the way out, the request is bounded, the months and the optional comparison
 * become one list of periods, and a single calculation returns a flat table that is cut up by
 * indicator. On the way back, the catalogue leads, not the JSON received. Both directions rely on
 * the same order of months, oldest first, and keep no state between calls.
 */
#include "core/activite/activite.h"

#include "core/activite/indicateurs_mensuels.h"
#include "core/api/arguments.h"
#include "core/echec/echec.h"
#include "core/format/nombre.h"
#include "core/lecture/membres.h"
#include "core/modules/modules.h"

namespace natavia::activite {

namespace {

using json = nlohmann::json;

// Copies n values starting at debut. The indexes are not checked, so debut + n must stay within
// valeurs.
json nombres(const std::vector<double>& valeurs, std::size_t debut, std::size_t n) {
  json liste = json::array();
  for (std::size_t p = debut; p < debut + n; ++p) liste.push_back(format::nombreEnJson(valeurs[p]));
  return liste;
}

// Null, text or any other non-numeric value counts as 0.
double nombreLu(const json& v) { return v.is_number() ? format::lireNombre(v) : 0; }

// Dates are integers written year, month, day: 20261105 gives 2026, then 11, then 5, hence "du 1er
// au 5 " and the month. The month comes from debut and the day from fin, so the period must start
// on the 1st and stay within one month.
std::string libellePeriode(Periode p) {
  const Mois m{p.debut / 10000, p.debut / 100 % 100};
  const int jour = p.fin % 100;
  return (jour == 1 ? "le 1er " : "du 1er au " + std::to_string(jour) + " ") + libelleMois(m);
}

}  // namespace

DemandeActivite lireDemandeActivite(const json& arguments) {
  const std::string cle = noyau::arguments::texte(arguments, "fin");
  const auto fin = lireCleMois(cle);
  if (!fin) throw Echec{Genre::ArgumentInvalide, "Mois attendu au format AAAA-MM (fin) : « " + cle + " »."};
  DemandeActivite d;
  d.fin = *fin;
  // An absent nombreMois means 12. The bounds are checked before any period is built, which also
  // caps the size of the calculation.
  const int nombreMois = noyau::arguments::entier(arguments, "nombreMois").value_or(12);
  if (nombreMois < 1 || nombreMois > kMoisMax)
    throw Echec{Genre::ArgumentInvalide, "Nombre de mois hors limites (1 à " + std::to_string(kMoisMax) + ")."};
  d.nombreMois = nombreMois;
  // Without a day, d.jour stays empty and no comparison is made. Day 31 is accepted here whatever
  // the month; the end of the period comes from jourDuMois, which receives both.
  if (const auto jour = noyau::arguments::entier(arguments, "jour")) {
    if (*jour < 1 || *jour > 31) throw Echec{Genre::ArgumentInvalide, "Jour du mois hors limites (1 à 31)."};
    d.jour = *jour;
  }
  return d;
}

json activiteMensuelle(const json& tables, const DemandeActivite& d) {
  std::vector<Periode> periodes;
  json mois = json::array();
  // Counting k down puts the oldest month first: for 12 months ending in November 2026, k = 11
  // gives December 2025 and k = 0 gives November 2026.
  for (int k = d.nombreMois - 1; k >= 0; --k) {
    const Mois m = moisDecale(d.fin, -k);
    periodes.push_back(periodeDuMois(m));
    mois.push_back({{"cle", cleMois(m)},
                    {"libelle", libelleMois(m)},
                    {"court", libelleMoisCourt(m)},
                    {"periode", periodeDistrict(m)},
                    {"debut", texteJour(periodes.back().debut)},
                    {"fin", texteJour(periodes.back().fin)}});
  }
  json comparaison = nullptr;
  if (d.jour) {
    const Mois anDernier = moisDecale(d.fin, -12);
    const Periode enCours{premierJour(d.fin), jourDuMois(d.fin, *d.jour)};
    const Periode passe{premierJour(anDernier), jourDuMois(anDernier, *d.jour)};
    // The two compared periods go after all the months, so month positions do not shift. The reads
    // below count on this order: current year first, then last year.
    periodes.push_back(enCours);
    periodes.push_back(passe);
    comparaison = {{"jour", *d.jour}, {"enCours", libellePeriode(enCours)}, {"anDernier", libellePeriode(passe)}};
  }

  // The table holds one row of n values per indicator, in catalogue order. With 12 months and a
  // comparison, n is 14: the indicator at index 2 starts at 28, and its compared values are at 40
  // and 41.
  const std::vector<double> valeurs = calculerIndicateursMensuels(tables, periodes);
  const std::size_t n = periodes.size();
  const auto nombreMois = static_cast<std::size_t>(d.nombreMois);
  json indicateurs = json::array();
  const auto& catalogue = indicateursMensuels();
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const auto& c = catalogue[i];
    json indicateur = {{"code", c.code},
                       {"moduleId", c.moduleId},
                       {"rubrique", modules::trouverModuleParId(c.moduleId)->nom},
                       {"libelle", c.libelle},
                       {"definition", c.definition},
                       {"estMontant", c.estMontant},
                       {"valeurs", nombres(valeurs, i * n, nombreMois)}};
    if (d.jour) {
      indicateur["enCours"] = format::nombreEnJson(valeurs[i * n + nombreMois]);
      indicateur["anDernier"] = format::nombreEnJson(valeurs[i * n + nombreMois + 1]);
    }
    indicateurs.push_back(std::move(indicateur));
  }
  return {{"mois", std::move(mois)}, {"indicateurs", std::move(indicateurs)}, {"comparaison", std::move(comparaison)}};
}

// An unknown code or a month past the end gives 0, so a caller cannot tell a missing value from a
// real zero.
double ActiviteLue::valeur(const std::string& code, std::size_t m) const {
  const auto trouve = valeurs.find(code);
  return trouve == valeurs.end() || m >= trouve->second.size() ? 0 : trouve->second[m];
}

ActiviteLue lireActivite(const json& activite) {
  ActiviteLue a;
  const json& mois = lecture::membre(activite, "mois");
  if (mois.is_array())
    for (const auto& m : mois)
      if (auto lu = lireCleMois(lecture::texteDe(m, "cle"))) a.mois.push_back(*lu);
  if (a.mois.empty()) throw Echec{Genre::ArgumentInvalide, "Activité sans mois : recalculez-la (activite)."};

  std::map<std::string, const json*> parCode;
  const json& indicateurs = lecture::membre(activite, "indicateurs");
  // The map points into activite rather than copying it. If a code appears twice, emplace keeps
  // the first entry.
  if (indicateurs.is_array())
    for (const auto& i : indicateurs) parCode.emplace(lecture::texteDe(i, "code"), &i);
  const json& comparaison = lecture::membre(activite, "comparaison");
  a.compare = comparaison.is_object();
  a.libelleEnCours = lecture::texteDe(comparaison, "enCours");
  a.libelleAnDernier = lecture::texteDe(comparaison, "anDernier");
  // Codes outside the catalogue are ignored, and each catalogue code gets a list as long as
  // a.mois, filled with zeros beforehand. With 12 months and 10 values received, the last two stay
  // at 0.
  for (const auto& c : indicateursMensuels()) {
    std::vector<double> liste(a.mois.size(), 0.0);
    const auto trouve = parCode.find(c.code);
    const json* recu = trouve == parCode.end() ? nullptr : trouve->second;
    // A lasting null lets valeurs be a reference in both cases; as it is not an array, the loop
    // below does not run.
    static const json aucune;
    const json& valeurs = recu ? lecture::membre(*recu, "valeurs") : aucune;
    for (std::size_t m = 0; valeurs.is_array() && m < liste.size() && m < valeurs.size(); ++m)
      liste[m] = nombreLu(valeurs[m]);
    a.valeurs.emplace(c.code, std::move(liste));
    // An indicator missing from the JSON gets no comparison at all, whereas its monthly values
    // read as 0.
    if (a.compare && recu)
      a.comparaison.emplace(c.code, std::make_pair(nombreLu(lecture::membre(*recu, "enCours")),
                                                   nombreLu(lecture::membre(*recu, "anDernier"))));
  }
  return a;
}

}  // namespace natavia::activite
