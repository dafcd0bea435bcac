#include "core/api/arguments.h"

#include "core/api/operations.h"
#include "core/format/argent.h"

namespace natavia::noyau::arguments {

using json = nlohmann::json;

json membre(const json& arguments, const char* cle) {
  if (!arguments.is_object()) return nullptr;
  const auto trouve = arguments.find(cle);
  return trouve == arguments.end() ? json(nullptr) : *trouve;
}

const json& membreSansCopie(const json& arguments, const char* cle) {
  static const json absent = nullptr;
  if (!arguments.is_object()) return absent;
  const auto trouve = arguments.find(cle);
  return trouve == arguments.end() ? absent : *trouve;
}

std::string texte(const json& arguments, const char* cle, const std::string& defaut) {
  const json valeur = membre(arguments, cle);
  if (valeur.is_null()) return defaut;
  if (!valeur.is_string()) throw Echec{Genre::ArgumentInvalide, std::string("Texte attendu pour « ") + cle + " »."};
  return valeur.get<std::string>();
}

bool booleen(const json& arguments, const char* cle, bool defaut) {
  const json valeur = membre(arguments, cle);
  return valeur.is_boolean() ? valeur.get<bool>() : defaut;
}

const modules::DefinitionModule& module(const json& arguments) {
  const json id = membre(arguments, "moduleId");
  if (!id.is_string()) throw Echec{Genre::ArgumentInvalide, "Identifiant de module attendu (moduleId)."};
  const modules::DefinitionModule* m = modules::trouverModuleParId(id.get<std::string>());
  if (!m) throw Echec{Genre::Introuvable, "Module inconnu : « " + id.get<std::string>() + " »."};
  return *m;
}

const modules::DefinitionChamp& champ(const modules::DefinitionModule& m, const json& arguments) {
  const std::string cle = texte(arguments, "cle");
  const modules::DefinitionChamp* c = modules::trouverChamp(m, cle);
  if (!c) throw Echec{Genre::Introuvable, "Champ inconnu dans " + m.id + " : « " + cle + " »."};
  return *c;
}

std::string devise(const json& arguments) {
  const json valeur = membre(arguments, "devise");
  if (valeur.is_null()) return format::kDeviseParDefaut;
  if (!valeur.is_string()) throw Echec{Genre::ArgumentInvalide, "La devise doit être un texte."};
  return valeur.get<std::string>();
}

modules::Maintenant maintenant(const json& arguments) {
  const auto instant = modules::maintenantDepuisJson(membre(arguments, "maintenant"));
  if (!instant)
    throw Echec{Genre::ArgumentInvalide, "Instant « maintenant » invalide : {ms, annee, mois, jour} entiers attendus."};
  return *instant;
}

}  // namespace natavia::noyau::arguments
