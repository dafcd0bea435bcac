/*
 * Checks the JSON frame that cadreNavigation builds from a screen, a layout and a set of rights:
 * header, side bar, context bar, bottom bar and two drawers. The tests start from the contexte
 * helper, change the few fields they care about, then mostly reduce the returned JSON to button
 * identifiers before comparing. Button lists are compared in order, while drawers are flattened
 * and tested for membership. The catalogue is checked separately, since its per-screen flags say
 * which bars a screen accepts before the layout has its say.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/navigation/cadre.h"
#include "core/navigation/catalogue.h"

namespace {

using namespace natavia::navigation;
using natavia::equipe::droitsDuRole;
using nlohmann::json;

// Identifiants des boutons d'une liste, ou de toutes les entrées d'un tiroir.
std::vector<std::string> ids(const json& liste) {
  std::vector<std::string> v;
  for (const auto& b : liste) v.push_back(b["id"]);
  return v;
}

// Flattens the sections into one set, so a check on it tells that an entry is somewhere in the
// drawer, not in which section or how many times.
std::set<std::string> idsDuTiroir(const json& tiroir) {
  std::set<std::string> v;
  for (const auto& s : tiroir["sections"])
    for (const auto& e : s["entrees"]) v.insert(e["id"].get<std::string>());
  return v;
}

// The role shapes the rights alone: identifiant stays "proprietaire" even when the role is
// "lecteur", so tooltips that quote the identifier do not follow the role argument.
ContexteCadre contexte(const char* ecran, Disposition d, const char* role = "proprietaire") {
  ContexteCadre c;
  c.ecran = ecran;
  c.disposition = d;
  c.droits = droitsDuRole(role);
  c.identifiant = "proprietaire";
  return c;
}

TEST(Catalogue, NeufEcransEtLeursBarres) {
  ASSERT_EQ(catalogueNavigation().size(), 9u);
  const auto* accueil = entreeCatalogue("accueil");
  // Stops the test here on a missing entry, because the pointer is dereferenced just below; an
  // unknown identifier yields nullptr, as the last check expects.
  ASSERT_TRUE(accueil);
  EXPECT_FALSE(accueil->afficherBarreContextuelle);
  EXPECT_TRUE(accueil->afficherBarreInferieure);
  const auto* journal = entreeCatalogue("journal");
  ASSERT_TRUE(journal);
  EXPECT_EQ(journal->titreDefaut, "Journal d'audit SHA-256");
  EXPECT_TRUE(journal->afficherBarreContextuelle);
  EXPECT_FALSE(journal->afficherBarreInferieure);
  EXPECT_EQ(entreeCatalogue("inconnu"), nullptr);
}

TEST(Cadre, EnTeteSelonLaDisposition) {
  // The header is copied into its own json value, so it does not depend on how long the frame
  // returned by the call lives.
  const json tel = cadreNavigation(contexte("parametres", Disposition::telephone))["entete"];
  EXPECT_EQ(ids(tel["gauche"]), (std::vector<std::string>{"modules"}));
  EXPECT_EQ(ids(tel["droite"]), (std::vector<std::string>{"verrou"}));
  EXPECT_EQ(tel["droite"][0]["infobulle"], "Verrouiller (proprietaire)");

  const json tab = cadreNavigation(contexte("aide", Disposition::tablette))["entete"];
  // The back button shows up in the tablet header for "aide" but not for "accueil". On the phone,
  // "parametres" has no back button in the header: it sits in the context bar, checked further
  // down.
  EXPECT_EQ(ids(tab["gauche"]), (std::vector<std::string>{"retour", "modules"}));
  EXPECT_EQ(ids(tab["droite"]), (std::vector<std::string>{"theme", "parametres", "verrou"}));
  EXPECT_EQ(ids(cadreNavigation(contexte("accueil", Disposition::tablette))["entete"]["gauche"]),
            (std::vector<std::string>{"modules"}));

  ContexteCadre bureau = contexte("accueil", Disposition::bureau, "lecteur");
  bureau.barreLateraleRepliee = true;
  // Two independent effects are read from one frame: the folded side bar turns the menu label into
  // "Afficher menu", and the reader's rights remove the settings button.
  const json b = cadreNavigation(bureau)["entete"];
  EXPECT_EQ(b["gauche"][0]["libelle"], "Afficher menu");
  EXPECT_EQ(ids(b["droite"]), (std::vector<std::string>{"theme", "verrou"})) << "pas de paramètres pour un lecteur";
}

TEST(Cadre, EntreesReserveesFiltreesParRoleEtAppareil) {
  struct Cas {
    const char* role;
    bool secondaire;
    bool parametres, equipe, journal, misesAJour;
  };
  // The first and last rows share the same role: on a secondary device the owner loses all four
  // entries, including the updates that a reader keeps on a main one. The device therefore
  // restricts on top of the role.
  const Cas cas[] = {
      {"proprietaire", false, true, true, true, true},
      {"gestionnaire", false, false, false, true, true},
      {"lecteur", false, false, false, false, true},
      {"proprietaire", true, false, false, false, false},
  };
  for (const auto& c : cas) {
    ContexteCadre ctx = contexte("accueil", Disposition::bureau, c.role);
    ctx.secondaire = c.secondaire;
    const json cadre = cadreNavigation(ctx);
    const auto lateral = ids(cadre["barreLaterale"]);
    const auto modules = idsDuTiroir(cadre["tiroirModules"]);
    const auto plus = idsDuTiroir(cadre["tiroirPlus"]);
    // The generic parameter lets one lambda search both the ordered vector of the side bar and the
    // sets of the drawers.
    const auto present = [](const auto& ensemble, const char* id) {
      return std::find(ensemble.begin(), ensemble.end(), id) != ensemble.end();
    };
    // Each reserved entry is looked up in the places listed here and nowhere else: for instance,
    // nothing is asserted about "parametres" in the side bar.
    EXPECT_EQ(present(modules, "parametres"), c.parametres) << c.role;
    EXPECT_EQ(present(plus, "parametres"), c.parametres) << c.role;
    EXPECT_EQ(present(lateral, "equipe"), c.equipe) << c.role;
    EXPECT_EQ(present(plus, "equipe"), c.equipe) << c.role;
    EXPECT_EQ(present(lateral, "journal"), c.journal) << c.role;
    EXPECT_EQ(present(modules, "journal"), c.journal) << c.role;
    EXPECT_EQ(present(lateral, "mises_a_jour"), c.misesAJour) << c.role << " secondaire=" << c.secondaire;
    EXPECT_EQ(present(modules, "mises_a_jour"), c.misesAJour) << c.role << " secondaire=" << c.secondaire;
    EXPECT_EQ(present(plus, "mises_a_jour"), c.misesAJour) << c.role << " secondaire=" << c.secondaire;
    // Control case: "aide" is not reserved, so it must survive in all four rows and show that the
    // filter does not empty the drawer.
    EXPECT_TRUE(present(plus, "aide")) << c.role;
  }
}

TEST(Cadre, LibellesDeSessionDuSecondaireEtDuTheme) {
  ContexteCadre ctx = contexte("accueil", Disposition::telephone);
  ctx.secondaire = true;
  ctx.theme = "sombre";
  const json cadre = cadreNavigation(ctx);
  EXPECT_EQ(cadre["entete"]["droite"][0]["libelle"], "Déconnecter la session Wi-Fi");
  EXPECT_EQ(cadre["entete"]["droite"][0]["infobulle"], "Déconnexion (proprietaire)");
  // Sections and entries are reached by position, so inserting one before them breaks these checks
  // even if the labels are right. The theme label names the mode to switch to: "sombre" gives
  // "Mode clair".
  const json session = cadre["tiroirPlus"]["sections"][2]["entrees"];
  EXPECT_EQ(session[0]["libelle"], "Mode clair");
  EXPECT_EQ(session[1]["libelle"], "Déconnexion Wi-Fi");
  EXPECT_EQ(cadreNavigation(
                contexte("accueil", Disposition::telephone))["tiroirModules"]["sections"][3]["entrees"][1]["libelle"],
            "Verrouiller la session");
}

TEST(Cadre, BarresContextuelleEtInferieure) {
  const json accueil = cadreNavigation(contexte("accueil", Disposition::telephone));
  // A missing bar is an explicit null, not an empty list; the rendering side can tell "no bar"
  // from "bar without buttons".
  EXPECT_TRUE(accueil["barreContextuelle"].is_null());
  ASSERT_EQ(accueil["barreInferieure"].size(), 4u);
  EXPECT_EQ(accueil["barreInferieure"][0]["libelle"], "CPN");
  EXPECT_EQ(accueil["barreInferieure"][3]["id"], "plus");

  const json parametres = cadreNavigation(contexte("parametres", Disposition::telephone));
  EXPECT_TRUE(parametres["barreInferieure"].is_null());
  EXPECT_EQ(parametres["barreContextuelle"]["titre"], "Paramètres");
  EXPECT_EQ(ids(parametres["barreContextuelle"]["boutons"]), (std::vector<std::string>{"retour", "accueil"}));

  ContexteCadre formulaire = contexte("module", Disposition::telephone);
  formulaire.moduleId = "module2";
  // The JSON value is converted to bool, which throws on another type instead of counting as
  // false. Here module2 lights the second button of the bar.
  EXPECT_TRUE(cadreNavigation(formulaire)["barreInferieure"][1]["actif"]);
  formulaire.vueModule = "formulaire";
  // Same screen and module as above: switching the view to the form is enough to remove the bottom
  // bar.
  EXPECT_TRUE(cadreNavigation(formulaire)["barreInferieure"].is_null());
  // The catalogue allows a bottom bar on "accueil", yet the desktop layout gives none: both
  // conditions have to agree.
  EXPECT_TRUE(cadreNavigation(contexte("accueil", Disposition::bureau))["barreInferieure"].is_null());
}

TEST(Cadre, BarreLateraleMarqueLEcranCourantEtPorteLeRappel) {
  ContexteCadre ctx = contexte("module", Disposition::bureau);
  ctx.moduleId = "module4";
  const json lateral = cadreNavigation(ctx)["barreLaterale"];
  // Gathers all active entries instead of testing module4 alone, so a second highlighted button
  // would also fail the test.
  std::vector<std::string> actifs;
  for (const auto& b : lateral)
    if (b["actif"]) actifs.push_back(b["id"]);
  EXPECT_EQ(actifs, (std::vector<std::string>{"module4"}));
  const auto maj =
      std::find_if(lateral.begin(), lateral.end(), [](const json& b) { return b["id"] == "mises_a_jour"; });
  // Guards the iterator before it is dereferenced in the two checks that follow.
  ASSERT_NE(maj, lateral.end());
  EXPECT_EQ((*maj)["libelleCourt"], "MAJ");
  EXPECT_TRUE((*maj)["rappelMaj"]);
  EXPECT_TRUE(cadreNavigation(contexte("accueil", Disposition::telephone))["barreLaterale"].is_null());
}

}  // namespace
