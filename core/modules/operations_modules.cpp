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

}  // namespace

// Opérations des modules, réunies aux autres par core/api/operations.cpp (lecture des arguments et
// refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | definitions_modules | —        | les cinq définitions de modules (champs, colonnes, triDefaut, indicateurs, documents, parametres, exemples) ; règles en descripteurs |
// | nouvelle_fiche     | {moduleId, maintenant:{ms, annee, mois, jour}} | valeurs initiales d'une nouvelle fiche (règles auto, date du jour, première option) |
// | calculer_fiche     | {moduleId, fiche} | la fiche avec chaque champ "calcule" recalculé |
// | indicateurs        | {moduleId, fiches, devise?} | [{libelle, estMontant, valeur, texte}] sur les fiches hors exemples s'il y en a, sinon toutes |
const noyau::TableOperations& operationsModules() {
  static const noyau::TableOperations table = {
      {"definitions_modules", opDefinitionsModules},
      {"nouvelle_fiche", opNouvelleFiche},
      {"calculer_fiche", opCalculerFiche},
      {"indicateurs", opIndicateurs},
  };
  return table;
}

}  // namespace natavia::modules
