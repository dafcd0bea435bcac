// Table des opérations du noyau. Chaque domaine fournit ses fonctions pures ;
// cette table est le seul endroit qui les nomme pour l'extérieur.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace natavia::noyau {

using Operation = nlohmann::json (*)(const nlohmann::json& arguments);

struct EntreeOperation {
  const char* nom;
  Operation fonction;
};

const std::vector<EntreeOperation>& tableOperations();

// Levée par une opération pour refuser son argument ; convertie en
// {"ok":false,"erreur":message} par appel().
struct RefusOperation {
  std::string message;
};

}  // namespace natavia::noyau
