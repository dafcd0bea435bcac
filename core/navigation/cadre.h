// Cadre de l'application : en-tête, barre latérale, barre contextuelle, barre du
// bas et les deux tiroirs, décrits comme des données que l'interface dessine.
// Chaque bouton porte {id, libelle, icone, action} et, selon sa place, libelleCourt,
// infobulle, actif et rappelMaj. Les actions : {type:"ecran", ecran, reinitialiser?},
// {type:"module", moduleId}, {type:"theme"}, {type:"verrouiller"}, {type:"retour"},
// {type:"tiroir_modules"}, {type:"tiroir_plus"}, {type:"fermer_tiroirs"},
// {type:"basculer_barre_laterale"}.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/equipe/roles.h"
#include "core/navigation/disposition.h"

namespace natavia::navigation {

struct ContexteCadre {
  std::string ecran = "accueil";
  std::string moduleId;
  Disposition disposition = Disposition::bureau;
  bool secondaire = false;
  equipe::Droits droits;
  std::string theme = "clair";
  std::string identifiant;          // du compte connecté, pour l'infobulle du verrou
  std::string vueModule = "liste";  // liste, formulaire ou fiche
  bool barreLateraleRepliee = false;
};

inline constexpr const char* kTitreRappelMiseAJour = "Pensez à vérifier les mises à jour si vous le souhaitez";

// {entete:{gauche, droite}, barreLaterale|null, barreContextuelle|null,
//  barreInferieure|null, tiroirModules, tiroirPlus, titreRappelMaj}
nlohmann::json cadreNavigation(const ContexteCadre& contexte);

}  // namespace natavia::navigation
