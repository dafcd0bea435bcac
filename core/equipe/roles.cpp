/*
 * Derives rights from a role name and decides whether those rights allow an action. A single table
 * ties each action to its external name, the right it needs and its refusal message, and both the
 * name lookup and the refusal read it. The usual path is role to rights, then name to action, then
 * the refusal test.
 */
#include "core/equipe/roles.h"

namespace natavia::equipe {

Droits droitsDuRole(const std::string& role) {
  // Every right starts false and the branches only grant, so an unknown or empty role leaves with
  // none.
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

namespace {

struct RegleAction {
  Action action;
  const char* nom;
  // A pointer to member: the row names which field of Droits to read, and the actual object is
  // supplied at the time of the test.
  bool Droits::*droit;
  const char* refus;
};

// A new Action needs its own row here. Several messages name the Lecteur role outright, which
// holds because it is the only known role without peutEcrire.
constexpr RegleAction kRegles[] = {
    {Action::creer, "creer", &Droits::peutEcrire, "Rôle Lecteur : la création d'enregistrements n'est pas autorisée."},
    {Action::modifier, "modifier", &Droits::peutEcrire, "Rôle Lecteur : la modification n'est pas autorisée."},
    {Action::enregistrer, "enregistrer", &Droits::peutEcrire, "Rôle Lecteur : enregistrement refusé (lecture seule)."},
    {Action::supprimer, "supprimer", &Droits::peutSupprimer,
     "Votre rôle ne permet pas la suppression d'enregistrements."},
    {Action::importerCsv, "importer_csv", &Droits::peutEcrire, "Rôle Lecteur : import CSV refusé."},
    {Action::consulterJournal, "consulter_journal", &Droits::peutVoirAudit,
     "Votre rôle ne permet pas de consulter le journal d'audit."},
    {Action::gererEquipe, "gerer_equipe", &Droits::peutGererEquipe, "Votre rôle ne permet pas de gérer l'équipe."},
    {Action::modifierParametres, "modifier_parametres", &Droits::peutGererParametres,
     "Votre rôle ne permet pas de modifier les paramètres."},
};

const RegleAction& regle(Action action) {
  for (const auto& r : kRegles)
    if (r.action == action) return r;
  // An action with no row falls back to the "creer" rule, so it still demands peutEcrire.
  return kRegles[0];
}

}  // namespace

std::optional<Action> actionDepuisNom(const std::string& nom) {
  for (const auto& r : kRegles)
    if (nom == r.nom) return r.action;
  return std::nullopt;
}

std::optional<Echec> refusDuRole(const Droits& droits, Action action) {
  const RegleAction& r = regle(action);
  // For a gestionnaire and gererEquipe, this reads peutGererEquipe, finds false, and the row's
  // message is returned.
  if (droits.*(r.droit)) return std::nullopt;
  return Echec{Genre::RefusRole, r.refus};
}

}  // namespace natavia::equipe
