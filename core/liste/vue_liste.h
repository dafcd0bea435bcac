// Tout ce que l'écran d'un module dessine pour sa liste, en un seul calcul :
// en-tête, indicateurs, filtres, état vide, colonnes, lignes de la fenêtre
// visible et ligne de totaux du téléphone.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/alignement/alignement.h"
#include "core/liste/registre.h"

namespace natavia::liste {

struct DemandeVue {
  EtatVue etat;
  std::string devise = "FCFA";
  bool peutEcrire = false;
  bool compact = false;     // table de téléphone (trois colonnes et totaux)
  std::size_t debut = 0;    // première ligne de la fenêtre dessinée
  std::size_t nombre = 50;  // nombre de lignes de la fenêtre
  alignement::ReglagesAlignement alignement;
};

// `ordre` : les fiches montrées (Registre::fichesMontrees) ; chaque ligne de la fenêtre
// porte l'id de sa fiche.
nlohmann::json composerVue(const Registre& registre, const std::vector<std::size_t>& ordre, const DemandeVue& demande);

}  // namespace natavia::liste
