// Déplacements de la coquille : ouvrir un module, aller à un écran. Chaque
// déplacement passe par les droits du rôle puis par la garde des saisies.
#pragma once

#include <string>

#include "core/equipe/roles.h"
#include "core/navigation/pile.h"

namespace natavia::navigation {

struct EtatNavigation {
  EntreePile courante{"accueil", "", ""};
  Pile pile;
  bool moduleModifie = false;  // formulaire du module non enregistré
};

struct Deplacement {
  bool ignore = false;  // demande refusée : rien ne bouge
  bool garde = false;   // formulaire non enregistré : demander avant de partir
  EntreePile courante;
  Pile pile;
  // Ce que l'écran d'arrivée recharge : "compteurs", "preferences_documents",
  // "comptes", "journal" ou vide.
  std::string rechargement;
};

inline constexpr int kEntreesJournalChargees = 80;

// "equipe", "journal" et "parametres" demandent leur droit et ne sont jamais offerts sur
// un appareil secondaire, pas plus que "mises_a_jour" ; un écran hors catalogue n'est pas autorisé.
bool ecranAutorise(const std::string& ecran, const equipe::Droits& droits, bool secondaire);

// Un module inconnu est ignoré.
Deplacement ouvrirModule(const EtatNavigation& etat, const std::string& moduleId);

// `moduleId` ne sert que pour la cible "module".
Deplacement allerEcran(const EtatNavigation& etat, const std::string& cible, bool reinitialiser,
                       const equipe::Droits& droits, bool secondaire, const std::string& moduleId = "");

}  // namespace natavia::navigation
