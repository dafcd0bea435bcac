#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"
#include "host/pont/commandes.h"

namespace fs = std::filesystem;
using namespace natavia::hote;

namespace {

// The base points to port 1, where the test server does not listen, so a link built from this
// value instead of the server's address would show up in the comparison.
const json kCollaborateur = {
    {"nomComplet", "Awa Diallo"}, {"identifiant", "awa"},    {"motDePasse", "secret1"},      {"pin", "112233"},
    {"role", "operateur"},        {"telephoneWhatsapp", ""}, {"base", "http://127.0.0.1:1/"}};

class CommandesEquipe : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string modele = (fs::temp_directory_path() / "natavia-equipe-XXXXXX").string();
    contexte_.dossiers.donnees = mkdtemp(modele.data());
    contexte_.ecouteWifi = "127.0.0.1";
    ASSERT_TRUE(ouvrirMagasin(contexte_).ok());
  }
  void TearDown() override {
    contexte_.wifi.reset();
    fs::remove_all(contexte_.dossiers.donnees);
  }

  Reponse appeler(const std::string& commande, const json& arguments = json::object()) {
    return executerCommande(contexte_, commande, arguments);
  }

  void connecter(const std::string& identifiant, const std::string& role) {
    ASSERT_TRUE(contexte_.magasin->ecrireDocument("comptes", {{"id", "id-" + identifiant},
                                                              {"identifiant", identifiant},
                                                              {"role", role},
                                                              {"actif", true},
                                                              {"sel_hex", "00"},
                                                              {"pin_hash_hex", "11"}}));
    contexte_.session.ouvrir("id-" + identifiant);
  }

  // Keeps the order of the journal, newest first, so expected lists read from the last action back
  // to the first.
  std::vector<std::string> actionsDuJournal() {
    std::vector<std::string> actions;
    const auto entrees = contexte_.magasin->lireJournalRecent(50);
    for (const auto& e : *entrees) actions.push_back(e.action);
    return actions;
  }

  Contexte contexte_;
};

// Chaque commande d'équipe refuse sans session, puis pour un rôle qui ne gère pas l'équipe,
// sans rien écrire ni ouvrir de port.
TEST_F(CommandesEquipe, RefusSansSessionEtPourLesAutresRoles) {
  // Port 0 lets the system choose a free port, so tests running side by side do not compete for
  // one.
  const std::pair<const char*, json> appels[] = {{"lire_equipe", json::object()},
                                                 {"creer_collaborateur", kCollaborateur},
                                                 {"inviter_collaborateur", {{"id", "x"}, {"base", "http://h"}}},
                                                 {"basculer_collaborateur", {{"id", "x"}}},
                                                 {"valider_invitation", {{"code", "123456"}}},
                                                 {"demarrer_serveur_wifi", {{"port", 0u}, {"snapshotJson", nullptr}}},
                                                 {"arreter_serveur_wifi", json::object()},
                                                 {"maj_snapshot_wifi", {{"snapshotJson", "{}"}}},
                                                 {"revoquer_session_wifi", {{"token", "t"}}}};
  struct Cas {
    const char* role;  // nullptr : aucune session
    natavia::Genre genre;
  };
  // The case without a session has to come first: connecter leaves its session open, and nothing
  // in the loop closes it.
  const Cas cas[] = {{nullptr, natavia::Genre::Verrouille},
                     {"gestionnaire", natavia::Genre::RefusRole},
                     {"lecteur", natavia::Genre::RefusRole}};
  for (const auto& c : cas) {
    if (c.role) connecter(std::string("u-") + c.role, c.role);
    for (const auto& [commande, arguments] : appels) {
      SCOPED_TRACE(std::string(commande) + " / " + (c.role ? c.role : "sans session"));
      const auto r = appeler(commande, arguments);
      // Fatal, because the next line reads echec(), which has a meaning only after a refusal.
      ASSERT_FALSE(r.ok());
      EXPECT_EQ(r.echec().genre, c.genre);
      if (c.role) {
        EXPECT_EQ(r.erreur(), "Votre rôle ne permet pas de gérer l'équipe.");
      }
    }
  }
  EXPECT_TRUE(actionsDuJournal().empty());
  // The two accounts are those connecter wrote for gestionnaire and lecteur; the three attempts at
  // creer_collaborateur added none.
  EXPECT_EQ(contexte_.magasin->lireTable("comptes")->size(), 2u);
  EXPECT_EQ((*appeler("etat_serveur_wifi"))["actif"], false);
}

TEST_F(CommandesEquipe, PartageDemarreUneFoisJournaliseEtLiensAlAdresseDuServeur) {
  connecter("maman", "proprietaire");
  const auto demarrage = appeler("demarrer_serveur_wifi", {{"port", 0u}, {"snapshotJson", nullptr}});
  ASSERT_TRUE(demarrage.ok()) << demarrage.erreur();
  // The port was chosen at start, so the address is taken from the reply and reused below to build
  // the expected link.
  const std::string base = (*demarrage)["url_base"];
  EXPECT_EQ(base.rfind("http://127.0.0.1:", 0), 0u) << base;
  EXPECT_EQ((*demarrage)["message"].get<std::string>().rfind("Partage Wi-Fi local actif sur " + base, 0), 0u);
  // Un second démarrage rend l'état sans nouvelle entrée.
  ASSERT_TRUE(appeler("demarrer_serveur_wifi", {{"port", 0u}, {"snapshotJson", nullptr}}).ok());

  // Le lien de l'invitation suit l'adresse du serveur actif, pas l'origine de la page.
  const auto cree = appeler("creer_collaborateur", kCollaborateur);
  ASSERT_TRUE(cree.ok()) << cree.erreur();
  const std::string code = (*cree)["invitation"]["code"];
  EXPECT_EQ((*cree)["invitation"]["lien_local"], base + "/rejoindre-equipe?invite=" + code);
  const auto doublon = appeler("creer_collaborateur", kCollaborateur);
  // The identifiant is already taken. The refusal is a Conflit and adds no journal entry, as the
  // final list shows.
  EXPECT_EQ(doublon.echec().genre, natavia::Genre::Conflit);

  // Revoking an unknown token succeeds and is journaled all the same, whereas the truncated JSON
  // on the next line is refused without an entry.
  EXPECT_TRUE(appeler("revoquer_session_wifi", {{"token", "inconnu"}}).ok());
  EXPECT_FALSE(appeler("maj_snapshot_wifi", {{"snapshotJson", "{"}}).ok());
  ASSERT_TRUE(appeler("arreter_serveur_wifi").ok());
  EXPECT_EQ((*appeler("etat_serveur_wifi"))["actif"], false);
  // Stopping a share that is already stopped is accepted, but it is not journaled a second time.
  ASSERT_TRUE(appeler("arreter_serveur_wifi").ok());
  // Newest first: start, addition, revocation and stop give four entries. The second start, the
  // duplicate, the invalid snapshot and the second stop give none.
  EXPECT_EQ(actionsDuJournal(), (std::vector<std::string>{"ARRET_WIFI_LOCAL", "REVOCATION_APPAREIL_WIFI",
                                                          "AJOUT_COLLABORATEUR", "DEMARRAGE_WIFI_LOCAL"}));
}

}  // namespace
