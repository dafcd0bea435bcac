/*
 * Builds the summary report as a JSON options object: one row for each module definition, then a
 * grand total. A module's records are filtered first, and that one filtered array feeds both its
 * count and its indicators, so the two figures in a row describe the same records. The
 * organisation block is merged once, then supplies the title, the currency and the structure
 * field.
 */
#include "core/documents/synthese.h"

#include <string>

#include "core/format/argent.h"
#include "core/lecture/membres.h"
#include "core/modules/indicateurs.h"
#include "core/produit/constantes.h"
#include "core/structure/structure.h"

namespace natavia::documents {

namespace {

using json = nlohmann::json;

// A table that is absent or not an array gives an empty array, so the module still gets its row,
// with 0 records.
json fichesHorsFormation(const json& tables, const std::string& moduleId) {
  json retenues = json::array();
  if (!tables.is_object()) return retenues;
  const auto table = tables.find(moduleId);
  if (table == tables.end() || !table->is_array()) return retenues;
  for (const auto& fiche : *table)
    if (fiche.is_object() && !lecture::vraiDe(fiche, "est_formation")) retenues.push_back(fiche);
  return retenues;
}

// Joins the cards as "label : text" separated by " · "; a module without cards shows a dash
// instead of an empty cell.
std::string indicateursCles(const modules::DefinitionModule& m, const json& fiches, const std::string& devise) {
  std::string texte;
  for (const auto& carte : modules::cartesIndicateurs(m, fiches, devise)) {
    if (!texte.empty()) texte += " · ";
    texte += carte["libelle"].get<std::string>() + " : " + carte["texte"].get<std::string>();
  }
  return texte.empty() ? "—" : texte;
}

json paire(const char* libelle, std::string valeur) {
  return {{"libelle", libelle}, {"valeur", std::move(valeur)}, {"estMontant", false}, {"pleineLargeur", false}};
}

}  // namespace

json rapportSynthese(const json& tables, bool secondaire, const EnTeteDocument& entete) {
  const json structure = structure::fusionnerStructure(entete.structure);
  const std::string nom = lecture::texteDe(structure, "nomOrganisme");
  // The const operator[] does not create a missing key, so this line relies on fusionnerStructure
  // having set devise; a value that is not a string falls back to the default currency.
  const std::string devise =
      structure["devise"].is_string() ? structure["devise"].get<std::string>() : std::string(format::kDeviseParDefaut);
  json lignes = json::array();
  long long total = 0;
  for (const auto& m : modules::definitionsModules()) {
    const json fiches = fichesHorsFormation(tables, m.id);
    total += static_cast<long long>(fiches.size());
    // The four cells follow the order of entetes, alignements and ligneTotaux below; a column
    // added here must be added to all three.
    lignes.push_back({m.nom, m.objetCentral, std::to_string(fiches.size()), indicateursCles(m, fiches, devise)});
  }
  return {{"titre", "Rapport de synthèse — " + nom},
          {"sousTitre", std::string(produit::kNomAffiche) + " (v" + produit::kVersion + ")"},
          {"reference", std::string("SYN-") + produit::kAbreviation},
          {"dateDocument", entete.dateDocument},
          {"structure", structure},
          {"orientation", entete.orientation == "landscape" ? "landscape" : "portrait"},
          {"pairesFiche",
           json::array({paire("Entreprise / Structure", nom), paire("Appareil", secondaire ? "Équipe Wi-Fi" : "Local"),
                        paire("Total enregistrements", std::to_string(total) + " dossier(s)")})},
          {"entetes", {"Module métier", "Objet géré", "Dossiers", "Indicateurs clés"}},
          {"lignes", std::move(lignes)},
          {"ligneTotaux", {"TOTAL GÉNÉRAL", "", std::to_string(total), ""}},
          {"alignements", {"left", "left", "right", "left"}},
          {"signable", true}};
}

}  // namespace natavia::documents
