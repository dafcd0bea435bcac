#include "core/equipe/operations_equipe.h"

#include "core/api/arguments.h"
#include "core/equipe/roles.h"

namespace natavia::equipe {

using noyau::arguments::texte;

// Un rôle absent est un rôle inconnu : les droits du Lecteur.
nlohmann::json opDroitsDuRole(const nlohmann::json& arguments) {
  return droitsEnJson(droitsDuRole(texte(arguments, "role")));
}

nlohmann::json opLibelleRole(const nlohmann::json& arguments) { return libelleRole(texte(arguments, "role")); }

}  // namespace natavia::equipe
