/*
 * Holds the fixed table of screens that the rest of navigation consults. construire() fills it
 * once, writing the home and module entries field by field and the others through secondaire().
 * The table is then read only through catalogueNavigation() and entreeCatalogue(). Presence in it
 * has an effect of its own: ecranAutorise refuses a screen that has no entry, and the display
 * flags decide which bars cadreNavigation produces.
 */
#include "core/navigation/catalogue.h"

namespace natavia::navigation {

namespace {

using Liste = std::vector<std::string>;

// Les écrans secondaires partagent tout sauf leur titre, leurs accès et leurs sorties.
EntreeCatalogue secondaire(std::string ecran, std::string titre, Liste entrees, Liste sorties,
                           std::string retour = "Dépile l'historique réel") {
  // The flags not set here keep the defaults of EntreeCatalogue: secondary, contextual bar and
  // home button shown, no bottom bar, no input protection. Changing a default in the struct
  // therefore changes each screen built by this function.
  EntreeCatalogue e;
  e.ecran = std::move(ecran);
  e.titreDefaut = std::move(titre);
  e.role = "secondaire";
  e.barresRequises = {"superieure", "contextuelle"};
  e.pointsEntree = std::move(entrees);
  e.destinationsSortie = std::move(sorties);
  e.comportementRetour = std::move(retour);
  e.comportementFermer = "Revient à l'écran précédent";
  return e;
}

// The home and module entries override the defaults because they work the other way round: no
// contextual bar, but a bottom bar. A new entry becomes reachable as soon as it is listed here,
// unless ecranAutorise also names it among the restricted screens.
std::vector<EntreeCatalogue> construire() {
  EntreeCatalogue accueil;
  accueil.ecran = kEcranAccueil;
  accueil.titreDefaut = "Tableau de bord";
  accueil.role = "racine";
  accueil.estSecondaire = false;
  accueil.afficherBarreContextuelle = false;
  accueil.afficherBarreInferieure = true;
  accueil.afficherBoutonAccueil = false;
  accueil.barresRequises = {"superieure", "inferieure"};
  accueil.pointsEntree = {"demarrage", "menu_modules", "menu_plus", "bouton_accueil"};
  accueil.destinationsSortie = {"module",  "parametres", "mises_a_jour", "equipe",
                                "journal", "formation",  "aide",         "apropos"};
  accueil.comportementRetour = "Reste sur l'écran d'accueil sans éjection sur l'écran d'accueil du téléphone";
  accueil.comportementFermer = "N/A (racine)";

  EntreeCatalogue module;
  module.ecran = kEcranModule;
  module.titreDefaut = "Module métier";
  module.role = "module_principal";
  module.estSecondaire = false;
  module.afficherBarreContextuelle = false;
  module.afficherBarreInferieure = true;
  // Descriptive only: the guard on unsaved input is decided in deplacements.cpp from the current
  // screen and moduleModifie, without reading this field.
  module.protectionSaisie = true;
  module.barresRequises = {"superieure", "inferieure"};
  module.pointsEntree = {"barre_inferieure", "menu_modules", "menu_plus", "accueil"};
  module.destinationsSortie = {"formulaire", "fiche", "apercu_pdf", "accueil", "precedent"};
  module.comportementRetour =
      "Dépile l'historique réel ou ferme la sous-vue (formulaire/fiche/PDF) avec conservation du contexte";
  module.comportementFermer = "Ferme la sous-vue active sans perte silencieuse";

  // Shared by the screens that are reached from the two drawers alone; the others spell out their
  // own entry points.
  const Liste menus = {"menu_modules", "menu_plus"};
  return {
      accueil,
      module,
      secondaire("parametres", "Paramètres", {"menu_modules", "menu_plus", "barre_superieure"},
                 {"precedent", "accueil", "mises_a_jour"}, "Dépile l'historique réel sans perte de contexte"),
      secondaire("mises_a_jour", "Mises à jour & Nouveautés",
                 {"menu_modules", "menu_plus", "parametres", "apropos", "accueil"}, {"precedent", "accueil"}),
      secondaire("equipe", "Équipe & Wi-Fi local", menus, {"precedent", "accueil"}),
      secondaire("journal", "Journal d'audit SHA-256", menus, {"precedent", "accueil"}),
      secondaire("formation", "Formation hors ligne", {"menu_modules", "menu_plus", "module"},
                 {"precedent", "accueil", "apercu_pdf"}),
      secondaire("aide", "Aide interactive", {"menu_modules", "menu_plus", "accueil"},
                 {"precedent", "accueil", "mises_a_jour"}),
      secondaire("apropos", "À propos", menus, {"precedent", "accueil", "mises_a_jour"}),
  };
}

}  // namespace

// The local static is built on the first call, and the language guarantees a single initialisation
// even with concurrent callers. It is const and never rebuilt, so references and pointers into it
// stay valid until static objects are destroyed at exit.
const std::vector<EntreeCatalogue>& catalogueNavigation() {
  static const std::vector<EntreeCatalogue> catalogue = construire();
  return catalogue;
}

// A linear search by exact, case-sensitive name, which is enough for such a short table. The
// pointer belongs to the catalogue: callers must test it for null and must not delete it.
const EntreeCatalogue* entreeCatalogue(const std::string& ecran) {
  for (const auto& e : catalogueNavigation()) {
    if (e.ecran == ecran) return &e;
  }
  return nullptr;
}

// The JSON keys repeat the field names by hand, so a field added to the struct stays out of the
// output until it is added here too.
nlohmann::json entreeCatalogueEnJson(const EntreeCatalogue& e) {
  return {{"ecran", e.ecran},
          {"titreDefaut", e.titreDefaut},
          {"role", e.role},
          {"estSecondaire", e.estSecondaire},
          {"afficherBarreContextuelle", e.afficherBarreContextuelle},
          {"afficherBarreInferieure", e.afficherBarreInferieure},
          {"afficherBoutonAccueil", e.afficherBoutonAccueil},
          {"protectionSaisie", e.protectionSaisie},
          {"barresRequises", e.barresRequises},
          {"pointsEntree", e.pointsEntree},
          {"destinationsSortie", e.destinationsSortie},
          {"comportementRetour", e.comportementRetour},
          {"comportementFermer", e.comportementFermer}};
}

}  // namespace natavia::navigation
