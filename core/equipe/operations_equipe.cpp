#include "core/equipe/operations_equipe.h"

#include "core/equipe/roles.h"

namespace natavia::equipe {

namespace {

// Un rôle absent ou qui n'est pas un texte est un rôle inconnu : lecteur.
std::string roleDemande(const nlohmann::json& arguments) {
  if (!arguments.is_object()) return "";
  const auto role = arguments.find("role");
  return role != arguments.end() && role->is_string() ? role->get<std::string>() : "";
}

}  // namespace

nlohmann::json opDroitsDuRole(const nlohmann::json& arguments) {
  return droitsEnJson(droitsDuRole(roleDemande(arguments)));
}

nlohmann::json opLibelleRole(const nlohmann::json& arguments) { return libelleRole(roleDemande(arguments)); }

}  // namespace natavia::equipe
