/*
 * Turns a module's records into the indicator cards shown with it. cartesIndicateurs first picks
 * the records that count, then calculerIndicateur filters and totals them for each indicator, and
 * the number is formatted as an amount or a plain count. Cancelled status and movement direction
 * are read from the records' own text fields, by helpers that other code can call too.
 */
#include "core/modules/indicateurs.h"

#include <algorithm>
#include <cctype>

#include "core/format/argent.h"
#include "core/format/nombre.h"

namespace natavia::modules {

namespace {

using json = nlohmann::json;

const std::string& texteDe(const json& fiche, const char* cle) {
  // Static so that the returned reference stays valid when the text is missing. Otherwise the
  // reference points into the record and must not outlive it.
  static const std::string vide;
  if (!fiche.is_object()) return vide;
  const auto trouve = fiche.find(cle);
  if (trouve == fiche.end() || !trouve->is_string()) return vide;
  return trouve->get_ref<const std::string&>();
}

double valeurDe(const json& fiche, const std::string& cle) {
  if (!fiche.is_object()) return 0;
  const auto trouve = fiche.find(cle);
  return trouve == fiche.end() ? 0 : format::lireNombre(*trouve);
}

bool estExemple(const json& fiche) {
  if (!fiche.is_object()) return false;
  const auto trouve = fiche.find("est_exemple");
  // Only a real JSON true marks a sample; 1 or "true" does not.
  return trouve != fiche.end() && trouve->is_boolean() && trouve->get<bool>();
}

// The conditions add up: a record must pass each one that the formula sets.
bool retenue(const FormuleIndicateur& f, const json& fiche) {
  if (f.nonAnnulees && estAnnulee(fiche)) return false;
  if (!f.statut.empty() && texteDe(fiche, "statut") != f.statut) return false;
  if (f.mouvement == FormuleIndicateur::Mouvement::entrees && !estEntree(fiche)) return false;
  if (f.mouvement == FormuleIndicateur::Mouvement::sorties && estEntree(fiche)) return false;
  return true;
}

}  // namespace

// Samples count only while there is nothing else: with three samples and one real record, only the
// real one is kept. If all are samples, the list is returned unchanged.
json fichesPourIndicateurs(const json& fiches) {
  if (!fiches.is_array()) return json::array();
  json reelles = json::array();
  for (const auto& fiche : fiches)
    if (!estExemple(fiche)) reelles.push_back(fiche);
  return reelles.empty() ? fiches : reelles;
}

bool estAnnulee(const json& fiche) { return texteDe(fiche, "statut") == "Annulée"; }

bool estEntree(const json& fiche) { return estMouvementEntree(texteDe(fiche, "type_mouvement")); }

// Looks for "entr" anywhere, ignoring case, so "Entrée" matches before its accented letter is
// reached. Any other text, even empty, is treated as outgoing.
bool estMouvementEntree(std::string_view sens) {
  std::string type(sens);
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return type.find("entr") != std::string::npos;
}

// Samples are not removed here, so a direct caller should first pass the list through
// fichesPourIndicateurs.
double calculerIndicateur(const DefinitionIndicateur& indicateur, const json& fiches) {
  if (!fiches.is_array()) return 0;
  const FormuleIndicateur& f = indicateur.formule;
  double total = 0;
  for (const auto& fiche : fiches) {
    if (!retenue(f, fiche)) continue;
    switch (f.genre) {
      case FormuleIndicateur::Genre::nombre: total += 1; break;
      case FormuleIndicateur::Genre::somme: total += valeurDe(fiche, f.champ); break;
      case FormuleIndicateur::Genre::solde:
        // An entry of 500 and an outgoing record of 200 give 300.
        total += estEntree(fiche) ? valeurDe(fiche, f.champ) : -valeurDe(fiche, f.champ);
        break;
    }
  }
  return total;
}

json cartesIndicateurs(const DefinitionModule& m, const json& fiches, const std::string& devise) {
  // Selected once, so that all the cards cover the same records.
  const json retenues = fichesPourIndicateurs(fiches);
  json cartes = json::array();
  for (const auto& indicateur : m.indicateurs) {
    const double valeur = calculerIndicateur(indicateur, retenues);
    std::string texte = indicateur.estMontant ? format::formaterMontant(valeur, devise) : format::texteNombre(valeur);
    // Amounts already carry the currency, so a unit is added only to the others.
    if (!indicateur.estMontant && !indicateur.unite.empty()) texte += " " + indicateur.unite;
    cartes.push_back({{"libelle", indicateur.libelle},
                      {"estMontant", indicateur.estMontant},
                      {"valeur", format::nombreEnJson(valeur)},
                      {"texte", texte}});
  }
  return cartes;
}

}  // namespace natavia::modules
