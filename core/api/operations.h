// Table des opérations du noyau. Chaque domaine fournit ses fonctions pures ;
// cette table est le seul endroit qui les nomme pour l'extérieur.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/echec/echec.h"

namespace natavia::noyau {

using Operation = nlohmann::json (*)(const nlohmann::json& arguments);

struct EntreeOperation {
  const char* nom;
  Operation fonction;
};

const std::vector<EntreeOperation>& tableOperations();

// Une opération refuse en levant un Echec ; appel() le rend en enveloppe
// {"ok":false,"erreur","genre"}.

}  // namespace natavia::noyau
