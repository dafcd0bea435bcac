// Rôles des comptes et droits qui en découlent. Un rôle vide ou inconnu est
// lu comme "lecteur" : aucun droit.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/echec/echec.h"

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

// Actions soumises aux droits ; la page (pour l'affichage) et l'hôte (pour l'effet)
// lisent le même refus.
enum class Action {
  creer,
  modifier,
  enregistrer,
  supprimer,
  importerCsv,
  consulterJournal,
  gererEquipe,
  modifierParametres
};

// "creer", "modifier", "enregistrer", "supprimer", "importer_csv", "consulter_journal", "gerer_equipe",
// "modifier_parametres".
std::optional<Action> actionDepuisNom(const std::string& nom);

// nullopt si les droits permettent l'action ; sinon son refus (genre refus_role).
std::optional<Echec> refusDuRole(const Droits& droits, Action action);

}  // namespace natavia::equipe
