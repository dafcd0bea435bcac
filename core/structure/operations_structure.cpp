#include "core/structure/operations_structure.h"

#include "core/structure/structure.h"

namespace natavia::structure {

namespace {

nlohmann::json opStructureParDefaut(const nlohmann::json&) { return structureParDefaut(); }

nlohmann::json opFusionnerStructure(const nlohmann::json& arguments) {
  if (!arguments.is_object() || !arguments.contains("structure")) return structureParDefaut();
  return fusionnerStructure(arguments["structure"]);
}

}  // namespace

// Opérations des réglages de l'organisation, réunies aux autres par core/api/operations.cpp
// (lecture des arguments et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | structure_par_defaut | —       | réglages de l'organisation par défaut                  |
// | fusionner_structure | {structure} | la structure stockée fusionnée sur les défauts (non objet : les défauts) |
const noyau::TableOperations& operationsStructure() {
  static const noyau::TableOperations table = {
      {"structure_par_defaut", opStructureParDefaut},
      {"fusionner_structure", opFusionnerStructure},
  };
  return table;
}

}  // namespace natavia::structure
