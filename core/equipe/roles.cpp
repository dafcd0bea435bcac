#include "core/equipe/roles.h"

namespace natavia::equipe {

Droits droitsDuRole(const std::string& role) {
  Droits d;
  if (role == "proprietaire") {
    d.peutEcrire = d.peutSupprimer = d.peutGererEquipe = d.peutGererParametres = d.peutVoirAudit = true;
  } else if (role == "gestionnaire") {
    d.peutEcrire = d.peutSupprimer = d.peutVoirAudit = true;
  } else if (role == "operateur") {
    d.peutEcrire = true;
  }
  return d;
}

std::string libelleRole(const std::string& role) {
  if (role == "proprietaire") return "Propriétaire";
  if (role == "gestionnaire") return "Gestionnaire";
  if (role == "operateur") return "Opérateur";
  return "Lecteur";
}

nlohmann::json droitsEnJson(const Droits& droits) {
  return {{"peutEcrire", droits.peutEcrire},
          {"peutSupprimer", droits.peutSupprimer},
          {"peutGererEquipe", droits.peutGererEquipe},
          {"peutGererParametres", droits.peutGererParametres},
          {"peutVoirAudit", droits.peutVoirAudit}};
}

}  // namespace natavia::equipe
