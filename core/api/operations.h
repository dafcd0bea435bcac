// Opérations du noyau. Chaque domaine exporte la table de ses fonctions pures
// (core/<domaine>/operations_<domaine>.h), documentée à côté d'elle : nom, arguments,
// résultat ; tableOperations() les réunit, seul endroit qui les nomme pour l'extérieur.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "core/echec/echec.h"

namespace natavia::noyau {

using Operation = nlohmann::json (*)(const nlohmann::json& arguments);

struct EntreeOperation {
  const char* nom;
  Operation fonction;
};

using TableOperations = std::vector<EntreeOperation>;

// Les tables de tous les domaines, chaque nom une seule fois.
const TableOperations& tableOperations();

// Une opération refuse en levant un Echec ; appel() le rend en enveloppe
// {"ok":false,"erreur","genre"}.

}  // namespace natavia::noyau
