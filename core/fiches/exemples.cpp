/*
 * Builds example records whose identifiers depend only on the module and the rank.
 */
#include "core/fiches/exemples.h"

namespace natavia::fiches {

std::string idExemple(const std::string& moduleId, std::size_t n) { return "ex-" + moduleId + "-" + std::to_string(n); }

json ficheExemple(const modules::DefinitionModule& module, std::size_t n, const json& valeurs,
                  const std::string& maintenant) {
  json fiche = modules::calculerChampsCalcules(module, valeurs.is_object() ? valeurs : json::object());
  const std::string id = idExemple(module.id, n);
  // The common fields are written after the calculation, so they replace any of the same name in
  // the example values; rank 2 of module "x" gives "ex-x-2" and "op-ex-x-2".
  fiche["id"] = id;
  fiche["op_uuid"] = "op-" + id;
  fiche["version_enregistrement"] = 1;
  fiche["cree_le"] = maintenant;
  fiche["modifie_le"] = maintenant;
  fiche["est_exemple"] = true;
  fiche["est_formation"] = false;
  return fiche;
}

}  // namespace natavia::fiches
