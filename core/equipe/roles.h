// Rôles des comptes et droits qui en découlent. Un rôle vide ou inconnu est
// lu comme "lecteur" : aucun droit.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace natavia::equipe {

struct Droits {
  bool peutEcrire = false;
  bool peutSupprimer = false;
  bool peutGererEquipe = false;
  bool peutGererParametres = false;
  bool peutVoirAudit = false;
};

Droits droitsDuRole(const std::string& role);
std::string libelleRole(const std::string& role);  // "Propriétaire", …, sinon "Lecteur"
nlohmann::json droitsEnJson(const Droits& droits);

}  // namespace natavia::equipe
