// Geste « retour » : la première étape qui s'applique l'emporte. Les étapes
// « événement » sont proposées aux écrans hôtes (visionneuse, calendrier, module) :
// l'interface envoie l'événement annulable et s'arrête si un écran le prend,
// sinon elle passe à l'étape suivante du plan.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/navigation/pile.h"

namespace natavia::navigation {

struct EtatRetour {
  bool messageAffiche = false;
  bool documentCoquilleOuvert = false;
  bool dialogueModificationsOuvert = false;
  bool dialogueSauvegardeOuvert = false;
  bool conflitsEnAttente = false;
  bool tiroirOuvert = false;
  EntreePile courante{"accueil", "", ""};
  Pile pile;
};

inline constexpr const char* kEvenementVisionneuse = "orvane-back-viewer";
inline constexpr const char* kEvenementCalendrier = "orvane-back-cal";
inline constexpr const char* kEvenementModule = "orvane-back-module";

struct EtapeRetour {
  std::string action;     // effacer_message, fermer_document, fermer_dialogue_modifications,
                          // fermer_dialogue_sauvegarde, abandonner_conflits, fermer_tiroirs, depiler
  std::string evenement;  // rempli pour une étape « événement » (action vide)
};

struct PlanRetour {
  std::vector<EtapeRetour> etapes;
  // Résultat du dépilement, quand le plan finit par "depiler".
  std::optional<Depilement> depilement;
};

PlanRetour planRetour(const EtatRetour& etat);

}  // namespace natavia::navigation
