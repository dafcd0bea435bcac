#include "core/modules/operations_modules.h"

#include "core/api/operations.h"
#include "core/format/argent.h"
#include "core/modules/indicateurs.h"
#include "core/modules/modules.h"
#include "core/modules/regles_auto.h"

namespace natavia::modules {

namespace {

using json = nlohmann::json;
using noyau::RefusOperation;

json membre(const json& arguments, const char* cle) {
  if (!arguments.is_object()) return nullptr;
  const auto trouve = arguments.find(cle);
  return trouve == arguments.end() ? json(nullptr) : *trouve;
}

const DefinitionModule& moduleDemande(const json& arguments) {
  const json id = membre(arguments, "moduleId");
  if (!id.is_string()) throw RefusOperation{"Identifiant de module attendu (moduleId)."};
  const DefinitionModule* m = trouverModuleParId(id.get<std::string>());
  if (!m) throw RefusOperation{"Module inconnu : « " + id.get<std::string>() + " »."};
  return *m;
}

std::string deviseDemandee(const json& arguments) {
  const json devise = membre(arguments, "devise");
  if (devise.is_null()) return format::kDeviseParDefaut;
  if (!devise.is_string()) throw RefusOperation{"La devise doit être un texte."};
  return devise.get<std::string>();
}

}  // namespace

json opDefinitionsModules(const json&) { return definitionsEnJson(); }

json opNouvelleFiche(const json& arguments) {
  const DefinitionModule& m = moduleDemande(arguments);
  const auto maintenant = maintenantDepuisJson(membre(arguments, "maintenant"));
  if (!maintenant)
    throw RefusOperation{"Instant « maintenant » invalide : {ms, annee, mois, jour} entiers attendus."};
  return nouvelleFiche(m, *maintenant);
}

json opCalculerFiche(const json& arguments) {
  const DefinitionModule& m = moduleDemande(arguments);
  const json fiche = membre(arguments, "fiche");
  if (!fiche.is_object()) throw RefusOperation{"La fiche doit être un objet."};
  return calculerChampsCalcules(m, fiche);
}

json opIndicateurs(const json& arguments) {
  const DefinitionModule& m = moduleDemande(arguments);
  const json fiches = membre(arguments, "fiches");
  if (!fiches.is_array()) throw RefusOperation{"Les fiches doivent former une liste."};
  return cartesIndicateurs(m, fiches, deviseDemandee(arguments));
}

}  // namespace natavia::modules
