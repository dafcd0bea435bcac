/*
 * Exposes the module functions as operations that take JSON arguments and return JSON. Each one
 * that needs a module resolves it first, then checks the shape of its data and hands over to the
 * code that does the work.
 */
#include "core/modules/operations_modules.h"

#include "core/api/arguments.h"
#include "core/api/operations.h"
#include "core/format/argent.h"
#include "core/modules/indicateurs.h"
#include "core/modules/modules.h"
#include "core/modules/regles_auto.h"

namespace natavia::modules {

namespace {

using json = nlohmann::json;

using noyau::arguments::devise;
using noyau::arguments::membre;

}  // namespace

json opDefinitionsModules(const json&) { return definitionsEnJson(); }

json opNouvelleFiche(const json& arguments) {
  const DefinitionModule& m = noyau::arguments::module(arguments);
  // The current time is read from the arguments, so the same arguments give the same record.
  return nouvelleFiche(m, noyau::arguments::maintenant(arguments));
}

json opCalculerFiche(const json& arguments) {
  const DefinitionModule& m = noyau::arguments::module(arguments);
  const json& fiche = membre(arguments, "fiche");
  // Without this check, calculerChampsCalcules would silently replace a non-object with an empty
  // record and return only derived fields.
  if (!fiche.is_object()) throw Echec{Genre::ArgumentInvalide, "La fiche doit être un objet."};
  return calculerChampsCalcules(m, fiche);
}

json opIndicateurs(const json& arguments) {
  const DefinitionModule& m = noyau::arguments::module(arguments);
  const json& fiches = membre(arguments, "fiches");
  if (!fiches.is_array()) throw Echec{Genre::ArgumentInvalide, "Les fiches doivent former une liste."};
  return cartesIndicateurs(m, fiches, devise(arguments));
}

}  // namespace natavia::modules
