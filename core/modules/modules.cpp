/*
 * Holds the single list of module definitions and the generic functions that read it: lookups by
 * id, table or field key, filling of derived fields, and the choice of index columns. The list is
 * built on the first call and is constant afterwards, so pointers to its modules stay valid until
 * the program ends.
 */
#include "core/modules/modules.h"

#include <algorithm>

#include "core/modules/calculs.h"
#include "core/modules/catalogue.h"

namespace natavia::modules {

const std::vector<DefinitionModule>& definitionsModules() {
  static const std::vector<DefinitionModule> definitions = {
      catalogue::modulePrenatal(),      catalogue::moduleNaissances(), catalogue::modulePostnatal(),
      catalogue::modulePlanification(), catalogue::moduleCaisse(),
  };
  return definitions;
}

const DefinitionModule* trouverModuleParId(const std::string& id) {
  for (const auto& m : definitionsModules())
    if (m.id == id) return &m;
  return nullptr;
}

const DefinitionModule* trouverModuleParTable(const std::string& table) {
  for (const auto& m : definitionsModules())
    if (m.table == table) return &m;
  return nullptr;
}

// The result points into m, so it must not outlive the definition passed in.
const DefinitionChamp* trouverChamp(const DefinitionModule& m, const std::string& cle) {
  for (const auto& c : m.champs)
    if (c.cle == cle) return &c;
  return nullptr;
}

nlohmann::json exemplesDuModule(const DefinitionModule& m) { return m.exemples; }

nlohmann::json calculerChampsCalcules(const DefinitionModule& m, nlohmann::json fiche) {
  if (!fiche.is_object()) fiche = nlohmann::json::object();
  // Each result is stored in the record before the next formula runs, so a derived field may use
  // one declared earlier, not later. The record was passed by value, which leaves the caller's
  // object unchanged.
  for (const auto& c : m.champs)
    if (c.calcule) fiche[c.cle] = evaluerFormule(*c.calcule, fiche);
  return fiche;
}

std::vector<std::string> indexDeTable(const DefinitionModule& m) {
  std::vector<std::string> candidats = {"cree_le", "est_exemple", "est_formation"};
  // Capping at the real size keeps the iterator inside the list when a module has fewer than four
  // columns.
  const std::size_t premieres = std::min<std::size_t>(4, m.colonnes.size());
  candidats.insert(candidats.end(), m.colonnes.begin(), m.colonnes.begin() + premieres);
  std::vector<std::string> index;
  for (const auto& nom : candidats) {
    if (nom.empty() || std::find(index.begin(), index.end(), nom) != index.end()) continue;
    index.push_back(nom);
  }
  return index;
}

}  // namespace natavia::modules
