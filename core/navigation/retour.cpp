/*
 * Turns what is currently open into an ordered plan for one back gesture, without carrying
 * anything out. A message or a shell document gives a one-step plan; otherwise the viewer and
 * calendar events come first, followed by one branch of the chain.
 */
#include "core/navigation/retour.h"

namespace natavia::navigation {

namespace {

EtapeRetour action(const char* nom) { return {nom, ""}; }
EtapeRetour evenement(const char* nom) { return {"", nom}; }

}  // namespace

PlanRetour planRetour(const EtatRetour& etat) {
  PlanRetour plan;
  if (etat.messageAffiche) {
    plan.etapes = {action("effacer_message")};
    return plan;
  }
  if (etat.documentCoquilleOuvert) {
    plan.etapes = {action("fermer_document")};
    return plan;
  }
  // Un écran sans visionneuse ni calendrier ouverts laisse passer ces événements.
  plan.etapes = {evenement(kEvenementVisionneuse), evenement(kEvenementCalendrier)};
  if (etat.dialogueModificationsOuvert) {
    plan.etapes.push_back(action("fermer_dialogue_modifications"));
  } else if (etat.dialogueSauvegardeOuvert) {
    plan.etapes.push_back(action("fermer_dialogue_sauvegarde"));
  } else if (etat.conflitsEnAttente) {
    plan.etapes.push_back(action("abandonner_conflits"));
  } else if (etat.tiroirOuvert) {
    plan.etapes.push_back(action("fermer_tiroirs"));
  } else {
    plan.etapes.push_back(evenement(kEvenementModule));
    plan.etapes.push_back(action("depiler"));
    // Computed before knowing whether a screen will take the module event, so the caller must
    // apply it only on reaching "depiler".
    plan.depilement = depiler(etat.pile, etat.courante);
  }
  return plan;
}

}  // namespace natavia::navigation
