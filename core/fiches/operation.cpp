/*
 * Turns a received change into a view that borrows its JSON, then replays it on in-memory tables.
 * Application parses first, so a rejected change returns before the tables are touched.
 */
#include "core/fiches/operation.h"

#include <algorithm>

#include "core/lecture/membres.h"

namespace natavia::fiches {

using lecture::texteDe;

std::optional<OperationFiche> lireOperation(const json& operation) {
  OperationFiche lue;
  lue.table = texteDe(operation, "table");
  if (lue.table.empty()) return std::nullopt;
  const std::string type = texteDe(operation, "type");
  if (type == "delete") {
    lue.suppression = true;
    lue.id = texteDe(operation, "id");
  } else if (type == "upsert") {
    const json& fiche = lecture::membre(operation, "record");
    if (!fiche.is_object()) return std::nullopt;
    // The pointer targets the record inside the received JSON, so that JSON must outlive the
    // result.
    lue.fiche = &fiche;
    lue.id = texteDe(fiche, "id");
  } else {
    return std::nullopt;
  }
  if (lue.id.empty()) return std::nullopt;
  return lue;
}

bool appliquerOperation(json& tables, const json& operation) {
  const auto lue = lireOperation(operation);
  if (!lue) return false;
  // Any non-object value, null included, is replaced, since indexing by table name needs an
  // object.
  if (!tables.is_object()) tables = json::object();
  const auto memeId = [&](const json& ligne) { return texteDe(ligne, "id") == lue->id; };
  if (lue->suppression) {
    const auto table = tables.find(lue->table);
    if (table != tables.end() && table->is_array())
      table->erase(std::remove_if(table->begin(), table->end(), memeId), table->end());
    // Still true when the table or id is absent, so replaying a delete succeeds.
    return true;
  }
  json& lignes = tables[lue->table];
  if (!lignes.is_array()) lignes = json::array();
  const auto existante = std::find_if(lignes.begin(), lignes.end(), memeId);
  if (existante != lignes.end())
    *existante = *lue->fiche;
  else
    lignes.push_back(*lue->fiche);
  return true;
}

}  // namespace natavia::fiches
