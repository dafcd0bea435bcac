// Catalogue de navigation : une entrée par écran, repérée par `ecran`.
// La coquille ne lit que titreDefaut et les trois drapeaux d'affichage ; les
// autres champs décrivent l'écran pour qui lit le catalogue.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace natavia::navigation {

struct EntreeCatalogue {
  std::string ecran;
  std::string titreDefaut;
  std::string role;  // racine, module_principal ou secondaire
  bool estSecondaire = true;
  bool afficherBarreContextuelle = true;
  bool afficherBarreInferieure = false;
  bool afficherBoutonAccueil = true;
  bool protectionSaisie = false;
  std::vector<std::string> barresRequises;
  std::vector<std::string> pointsEntree;
  std::vector<std::string> destinationsSortie;
  std::string comportementRetour;
  std::string comportementFermer;
};

inline constexpr const char* kEcranAccueil = "accueil";
inline constexpr const char* kEcranModule = "module";

// accueil, module, parametres, mises_a_jour, equipe, journal, formation, aide, apropos.
const std::vector<EntreeCatalogue>& catalogueNavigation();
const EntreeCatalogue* entreeCatalogue(const std::string& ecran);  // nullptr si inconnu

nlohmann::json entreeCatalogueEnJson(const EntreeCatalogue& entree);

}  // namespace natavia::navigation
