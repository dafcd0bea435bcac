/*
 * Adapts the settings functions to the JSON-in, JSON-out form of an operation; arguments without a
 * "structure" member get the plain defaults.
 */
#include "core/structure/operations_structure.h"

#include "core/structure/structure.h"

namespace natavia::structure {

nlohmann::json opStructureParDefaut(const nlohmann::json&) { return structureParDefaut(); }

nlohmann::json opFusionnerStructure(const nlohmann::json& arguments) {
  if (!arguments.is_object() || !arguments.contains("structure")) return structureParDefaut();
  return fusionnerStructure(arguments["structure"]);
}

}  // namespace natavia::structure
