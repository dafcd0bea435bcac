/*
 * Turns a ContexteCadre into one JSON object describing the header, side bar, contextual bar,
 * bottom bar and both drawers. Constructeur holds the context and has one method per zone, all
 * built from the same small button helpers. Screen entries pass through ecranAutorise, so menus
 * and actual moves follow the same rights, while module entries come straight from the module
 * definitions. A zone that does not apply to the current layout or screen is null rather than an
 * empty list. Nothing is kept between calls.
 */
#include "core/navigation/cadre.h"

#include "core/modules/modules.h"
#include "core/navigation/catalogue.h"
#include "core/navigation/deplacements.h"

namespace natavia::navigation {

namespace {

using json = nlohmann::json;

json bouton(const std::string& id, const std::string& libelle, const std::string& icone, json action) {
  return {{"id", id}, {"libelle", libelle}, {"icone", icone}, {"action", std::move(action)}};
}

// The braces matter here: nlohmann::json reads a list of pairs that each start with a string as an
// object. Lists of buttons therefore go through json::array, which rules out that reading.
json versEcran(const std::string& ecran) { return {{"type", "ecran"}, {"ecran", ecran}}; }
json simple(const char* type) { return {{"type", type}}; }

class Constructeur {
 public:
  explicit Constructeur(const ContexteCadre& c) : c_(c) {}

  // Entrée de menu vers un écran : absente quand le rôle ou l'appareil ne l'autorise pas.
  void ecran(json& liste, const std::string& ecran, const std::string& libelle, const std::string& icone,
             const std::string& libelleCourt = "") const {
    // A refused screen adds nothing to the list, so callers can name every screen without testing
    // rights themselves.
    if (!ecranAutorise(ecran, c_.droits, c_.secondaire)) return;
    json b = bouton(ecran, libelle, icone, versEcran(ecran));
    if (!libelleCourt.empty()) b["libelleCourt"] = libelleCourt;
    b["actif"] = c_.ecran == ecran;
    // Only this entry carries the reminder flag; its text travels once, as titreRappelMaj at the
    // top level of the frame.
    if (ecran == "mises_a_jour") b["rappelMaj"] = true;
    liste.push_back(std::move(b));
  }

  // Unlike ecran(), this adds the entry without consulting the rights. nomCourt only selects the
  // main label: libelleCourt is set in both cases, so the interface can still fall back to the
  // short name.
  void module(json& liste, const modules::DefinitionModule& m, bool nomCourt) const {
    json b = bouton(m.id, nomCourt ? m.nomCourt : m.nom, m.icone, {{"type", "module"}, {"moduleId", m.id}});
    b["libelleCourt"] = m.nomCourt;
    // Both tests are needed: the screen is "module" for every module, so the id tells which one is
    // open, and a moduleId left in the context on another screen must not light an entry.
    b["actif"] = c_.ecran == kEcranModule && c_.moduleId == m.id;
    liste.push_back(std::move(b));
  }

  json theme() const {
    // The label and icon show the mode the button leads to, not the current one: with "clair" it
    // reads "Mode sombre". Any value other than "sombre" counts as light, which matches the header
    // button.
    const bool clair = c_.theme != "sombre";
    return bouton("theme", clair ? "Mode sombre" : "Mode clair", clair ? "mode-sombre" : "mode-clair", simple("theme"));
  }

  // The action is "verrouiller" on both kinds of device; only the label and icon change. The given
  // label is used on the main device alone.
  json verrou(const std::string& libellePrincipal) const {
    return c_.secondaire ? bouton("verrou", "Déconnexion Wi-Fi", "deconnexion", simple("verrouiller"))
                         : bouton("verrou", libellePrincipal, "cadenas", simple("verrouiller"));
  }

  bool telephone() const { return c_.disposition == Disposition::telephone; }

  json entete() const {
    json gauche = json::array();
    // Only the tablet layout gets a back button in the header, and not on the home screen, which
    // is the root of the navigation.
    if (c_.disposition == Disposition::tablette && c_.ecran != kEcranAccueil)
      gauche.push_back(bouton("retour", "Retour", "chevron-gauche", simple("retour")));
    // The side bar exists only in the desktop layout, so only there does the first button fold it;
    // the other layouts open the module drawer instead.
    if (c_.disposition != Disposition::bureau)
      gauche.push_back(bouton("modules", "Modules", "menu", simple("tiroir_modules")));
    else
      gauche.push_back(bouton("barre_laterale", c_.barreLateraleRepliee ? "Afficher menu" : "Masquer menu",
                              c_.barreLateraleRepliee ? "chevron-droite" : "chevron-gauche",
                              simple("basculer_barre_laterale")));

    json droite = json::array();
    // On a phone the header keeps only the lock button on the right; theme and settings are
    // reached through the drawers.
    if (!telephone()) {
      droite.push_back(
          bouton("theme", "Changer de thème", c_.theme == "sombre" ? "mode-clair" : "mode-sombre", simple("theme")));
      if (ecranAutorise("parametres", c_.droits, c_.secondaire))
        droite.push_back(bouton("parametres", "Paramètres", "parametres", versEcran("parametres")));
    }
    json v = c_.secondaire ? bouton("verrou", "Déconnecter la session Wi-Fi", "deconnexion", simple("verrouiller"))
                           : bouton("verrou", "Verrouiller la session", "cadenas", simple("verrouiller"));
    // The tooltip is the one place where the account identifier appears in the frame, for example
    // "Verrouiller (abc)" on the main device.
    v["infobulle"] = (c_.secondaire ? "Déconnexion (" : "Verrouiller (") + c_.identifiant + ")";
    droite.push_back(std::move(v));
    return {{"gauche", std::move(gauche)}, {"droite", std::move(droite)}};
  }

  json barreLaterale() const {
    // nullptr converts to a JSON null, which tells the interface that there is no side bar, as
    // opposed to an empty one.
    if (c_.disposition != Disposition::bureau) return nullptr;
    json liste = json::array();
    ecran(liste, kEcranAccueil, "Accueil", "accueil");
    for (const auto& m : modules::definitionsModules()) module(liste, m, false);
    ecran(liste, "equipe", "Équipe", "equipe");
    ecran(liste, "journal", "Audit", "journal");
    ecran(liste, "formation", "Formation", "formation");
    ecran(liste, "aide", "Aide", "aide");
    ecran(liste, "mises_a_jour", "Mises à jour", "rafraichir", "MAJ");
    ecran(liste, "apropos", "À propos", "info");
    return liste;
  }

  json barreContextuelle() const {
    const EntreeCatalogue* entree = entreeCatalogue(c_.ecran);
    // The catalogue decides, whatever the layout: the home and module entries switch this bar off,
    // and a screen absent from the catalogue gets none either.
    if (!entree || !entree->afficherBarreContextuelle) return nullptr;
    json boutons = json::array({bouton("retour", "Retour", "chevron-gauche", simple("retour"))});
    if (entree->afficherBoutonAccueil) {
      json accueil = versEcran(kEcranAccueil);
      // Asks for the history to be cleared on arrival; the flag corresponds to the reinitialiser
      // parameter of allerEcran.
      accueil["reinitialiser"] = true;
      boutons.push_back(bouton("accueil", "Accueil", "accueil", std::move(accueil)));
    }
    return {{"titre", entree->titreDefaut}, {"boutons", std::move(boutons)}};
  }

  json barreInferieure() const {
    const EntreeCatalogue* entree = entreeCatalogue(c_.ecran);
    if (!telephone() || !entree || !entree->afficherBarreInferieure) return nullptr;
    // The module screen keeps its bottom bar only while it shows the list; the form and the record
    // view do without it.
    if (c_.ecran == kEcranModule && c_.vueModule != "liste") return nullptr;
    json liste = json::array();
    const auto& definitions = modules::definitionsModules();
    // The first three definitions go in the bar, and tiroirPlus() starts at index 3. The two
    // numbers must change together, or a module would appear twice or in neither place. With five
    // definitions, the bar shows 0 to 2 and the drawer 3 and 4. The order of the definitions thus
    // decides what the bar offers.
    for (std::size_t i = 0; i < 3 && i < definitions.size(); ++i) module(liste, definitions[i], true);
    liste.push_back(bouton("plus", "Plus", "bouton-plus", simple("tiroir_plus")));
    return liste;
  }

  json tiroirModules() const {
    json navigation = json::array();
    ecran(navigation, kEcranAccueil, "Tableau de bord", "dashboard");
    json metier = json::array();
    for (const auto& m : modules::definitionsModules()) module(metier, m, false);
    json outils = json::array();
    ecran(outils, "parametres", "Paramètres", "parametres");
    ecran(outils, "mises_a_jour", "Mises à jour & Nouveautés", "rafraichir");
    ecran(outils, "equipe", "Équipe & Wi-Fi", "equipe");
    ecran(outils, "journal", "Journal SHA-256", "journal");
    ecran(outils, "formation", "Formation", "formation");
    ecran(outils, "aide", "Aide interactive", "aide");
    ecran(outils, "apropos", "À propos", "info");
    // This section is not filtered by rights: theme and lock are offered to each role and on both
    // kinds of device.
    const json session = json::array({theme(), verrou("Verrouiller la session")});
    return {{"titre", "Modules"},
            {"boutons", json::array({bouton("retour", "Retour", "chevron-gauche", simple("retour")),
                                     bouton("fermer", "Fermer", "fermer", simple("fermer_tiroirs"))})},
            {"sections", json::array({section("Navigation", navigation), section("Modules métier", metier),
                                      section("Compte, Outils & Administration", outils),
                                      section("Session & Affichage", session)})}};
  }

  json tiroirPlus() const {
    json autres = json::array();
    const auto& definitions = modules::definitionsModules();
    // With three definitions or fewer the loop does not run, and the "Autres modules" section is
    // still sent, with an empty list.
    for (std::size_t i = 3; i < definitions.size(); ++i) module(autres, definitions[i], false);
    json outils = json::array();
    ecran(outils, kEcranAccueil, "Tableau de bord", "dashboard");
    ecran(outils, "parametres", "Paramètres", "parametres");
    ecran(outils, "mises_a_jour", "Mises à jour & Nouveautés", "rafraichir");
    ecran(outils, "equipe", "Équipe & Wi-Fi", "equipe");
    ecran(outils, "journal", "Audit SHA-256", "journal");
    ecran(outils, "formation", "Formation", "formation");
    ecran(outils, "aide", "Aide", "aide");
    ecran(outils, "apropos", "À propos", "info");
    const json session = json::array({theme(), verrou("Verrouiller")});
    return {
        {"titre", "Plus"},
        {"boutons", json::array({bouton("fermer", "Fermer", "fermer", simple("fermer_tiroirs"))})},
        {"sections", json::array({section("Autres modules", autres), section("Compte, Outils & Administration", outils),
                                  section("Affichage & Session", session)})}};
  }

 private:
  static json section(const char* titre, json entrees) { return {{"titre", titre}, {"entrees", std::move(entrees)}}; }

  // A reference, not a copy: the context must outlive the Constructeur. cadreNavigation() respects
  // this by keeping the builder local to the call.
  const ContexteCadre& c_;
};

}  // namespace

json cadreNavigation(const ContexteCadre& contexte) {
  // Both drawers are built on each call, even in layouts whose bars do not open them; the
  // interface decides when to show them.
  const Constructeur c(contexte);
  return {{"entete", c.entete()},
          {"barreLaterale", c.barreLaterale()},
          {"barreContextuelle", c.barreContextuelle()},
          {"barreInferieure", c.barreInferieure()},
          {"tiroirModules", c.tiroirModules()},
          {"tiroirPlus", c.tiroirPlus()},
          {"titreRappelMaj", kTitreRappelMiseAJour}};
}

}  // namespace natavia::navigation
