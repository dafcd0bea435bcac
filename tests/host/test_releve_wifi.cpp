/*
 * Checks how changes sent to the Wi-Fi share end up in the local store. The fixture opens a store,
 * feeds the share with a snapshot of it and logs in; the tests then post mutations, which wait in
 * the share's queue. A collection pulls that queue, applies it to the store and acknowledges what
 * was handled, which empties the queue. Some tests run these steps by hand to stop between them,
 * and the last leaves them to the background collector.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "host/commandes_donnees/commandes_donnees.h"
#include "host/commandes_equipe/commandes_equipe.h"
#include "host/contexte.h"
#include "host/wifi/releve_wifi.h"
#include "outils/essais.h"
#include "store/equipe/equipe.h"
#include "store/equipe/releve.h"

namespace fs = std::filesystem;
using namespace natavia;
using namespace natavia::hote;

namespace {

using natavia::essais::kTableNaissances;

// Magasin avec la collaboratrice « awa » (gestionnaire), partage nourri par l'instantané
// du magasin et session ouverte par la route de connexion, sans réseau.
class ReleveWifiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, hence a writable buffer, and creates a folder of its
    // own for each test, so runs do not see each other's data.
    std::string modele = (fs::temp_directory_path() / "natavia-releve-XXXXXX").string();
    contexte_.dossiers.donnees = mkdtemp(modele.data());
    contexte_.ecouteWifi = "127.0.0.1";
    ASSERT_TRUE(ouvrirMagasin(contexte_).ok());
    // The account must be in the store before the snapshot is built, because the login below is
    // answered from that snapshot. The login sends the same « pin_hash_hex » value, "p1".
    ASSERT_TRUE(contexte_.magasin->ecrireDocument("comptes", {{"id", "c-awa"},
                                                              {"identifiant", "awa"},
                                                              {"role", "gestionnaire"},
                                                              {"actif", true},
                                                              {"premier_acces", false},
                                                              {"sel_hex", "00"},
                                                              {"pin_hash_hex", "p1"}}));
    auto instantane = equipe_magasin::construireInstantane(*contexte_.magasin);
    ASSERT_TRUE(instantane);
    ASSERT_TRUE(partage().majInstantane(instantane->dump()));
    // The token is still empty at this point, so this request leaves without an authorization
    // header; those sent after the next lines carry it.
    const auto connexion = envoyer("/api/wifi/login", {{"identifiant", "awa"}, {"pin_hash_hex", "p1"}});
    ASSERT_EQ(connexion.statut, 200) << connexion.corps;
    jeton_ = json::parse(connexion.corps)["token"];
  }
  // The collector is built on the store and the share and works in the background, so it goes
  // first; the folder is removed last.
  void TearDown() override {
    contexte_.releveWifi.reset();
    contexte_.wifi.reset();
    fs::remove_all(contexte_.dossiers.donnees);
  }

  lan::PartageWifi& partage() { return partageWifi(contexte_); }

  // Hands the request straight to the share, as if it had come from the network, with the JSON
  // already serialised in the body.
  lan::ReponseHttp envoyer(const std::string& chemin, const json& corps) {
    lan::RequeteHttp r;
    r.methode = "POST";
    r.chemin = chemin;
    r.corps = corps.dump();
    if (!jeton_.empty()) r.entetes["authorization"] = "Bearer " + jeton_;
    return partage().traiter(r);
  }

  // The assertion requires a function returning void, and its failure leaves only this helper: the
  // calling test continues, with the failure recorded.
  void muter(const json& corps) {
    const auto r = envoyer("/api/wifi/mutate", corps);
    ASSERT_EQ(r.statut, 200) << r.corps;
  }

  // The store returns the latest entries first; inserting each one at the front turns them back
  // into chronological order. Only the last 50 are read, more than these tests write.
  std::vector<std::string> journal() {
    std::vector<std::string> lignes;
    const auto entrees = contexte_.magasin->lireJournalRecent(50);
    for (const auto& e : *entrees) lignes.insert(lignes.begin(), e.action + " " + e.utilisateur + " " + e.cible);
    return lignes;
  }

  Contexte contexte_;
  std::string jeton_;
};

// Follows three mutations to the store: a creation, a modification based on version 1, and the
// deletion of a record the store never held. The journal must name the connected account for each.
TEST_F(ReleveWifiTest, ChangementsStockesAuNomDeLAuteurPuisAcquittes) {
  muter({{"op_uuid", "op-1"},
         {"type", "upsert"},
         {"table", kTableNaissances},
         {"record", {{"id", "r1"}, {"nom_bebe", "A"}}}});
  muter({{"op_uuid", "op-2"},
         {"type", "upsert"},
         {"table", kTableNaissances},
         {"base_version", 1},
         {"record", {{"id", "r1"}, {"nom_bebe", "B"}}}});
  muter({{"op_uuid", "op-3"}, {"type", "delete"}, {"table", kTableNaissances}, {"id", "r2"}});

  // True means that the collection changed something; the second call below finds an empty queue
  // and returns false.
  EXPECT_TRUE(releverUneFois(*contexte_.magasin, partage()));
  const auto fiche = contexte_.magasin->lireDocument(kTableNaissances, "r1");
  ASSERT_TRUE(fiche && *fiche);
  EXPECT_EQ((**fiche)["nom_bebe"], "B");
  // The creation gives version 1 and the modification, sent with « base_version » 1, gives version
  // 2.
  EXPECT_EQ((**fiche)["version_enregistrement"], 2);
  // The deletion entry names the table alone, without the record's id, unlike the two others.
  EXPECT_EQ(journal(), (std::vector<std::string>{"CREATION awa registre_accouchements:r1",
                                                 "MODIFICATION awa registre_accouchements:r1",
                                                 "SUPPRESSION_GROUPEE awa registre_accouchements"}));
  EXPECT_EQ((*contexte_.magasin->lireTombstones())[0]["deleted_by"], "awa");
  // An empty list shows that the three operations were acknowledged; without that they would be
  // handed out again at the next collection.
  EXPECT_EQ(partage().tirer()["mutations"], json::array());
  // Rien de neuf : ni écriture ni nouvel instantané.
  EXPECT_FALSE(releverUneFois(*contexte_.magasin, partage()));
  EXPECT_TRUE(contexte_.magasin->verifierChaineJournal()->intact);
}

// Arrêt entre le stockage et l'accusé : le relevé suivant rend les mêmes changements,
// que le magasin reconnaît ; chacun reste stocké et journalisé une seule fois.
TEST_F(ReleveWifiTest, ReleveRejoueApresUnAccuseManqueStockeUneSeuleFois) {
  muter({{"op_uuid", "op-1"}, {"type", "upsert"}, {"table", kTableNaissances}, {"record", {{"id", "r1"}}}});
  muter({{"op_uuid", "op-2"}, {"type", "delete"}, {"table", kTableNaissances}, {"id", "r2"}});
  // Applies the pulled changes without acknowledging them. Pulling does not empty the queue, so
  // the collection below receives op-1 and op-2 a second time.
  const auto bilan = equipe_magasin::appliquerReleve(*contexte_.magasin, partage().tirer());
  // Two plain strings in braces make a JSON array, not an object with one key and its value.
  EXPECT_EQ(bilan.acquittees, (json{"op-1", "op-2"}));

  releverUneFois(*contexte_.magasin, partage());
  EXPECT_EQ(journal(), (std::vector<std::string>{"CREATION awa registre_accouchements:r1",
                                                 "SUPPRESSION_GROUPEE awa registre_accouchements"}));
  EXPECT_EQ(contexte_.magasin->lireTombstones()->size(), 1u);
  EXPECT_EQ(partage().tirer()["mutations"], json::array());
}

// Le serveur refuse les tables inconnues ; une mutation d'une file ancienne qui en nomme une
// est écartée (jamais stockable) sans bloquer les suivantes.
TEST_F(ReleveWifiTest, ChangementImpossibleEcarteSansBloquerLaFile) {
  // Built by hand and given directly to the store side, since the share itself would not accept
  // this table.
  const json releve = {
      {"mutations",
       {{{"op_uuid", "op-x"}, {"type", "upsert"}, {"table", "comptes"}, {"record", {{"id", "c-awa"}}}},
        {{"op_uuid", "op-y"}, {"type", "upsert"}, {"table", kTableNaissances}, {"record", {{"id", "r9"}}}}}}};
  const auto bilan = equipe_magasin::appliquerReleve(*contexte_.magasin, releve);
  // op-x is listed as acknowledged although nothing was stored for it: left in the queue, it would
  // come back at each collection.
  EXPECT_EQ(bilan.acquittees, (json{"op-x", "op-y"}));
  EXPECT_TRUE(bilan.interruption.empty());
  // The rejected record held an id and nothing else; had it been written over the account, the
  // role would have been lost.
  EXPECT_EQ((*contexte_.magasin->lireDocument("comptes", "c-awa"))->value("role", ""), "gestionnaire");
  EXPECT_TRUE(*contexte_.magasin->lireDocument(kTableNaissances, "r9"));
}

// Le fil relève dès qu'une mutation arrive et signale le changement à la page.
TEST_F(ReleveWifiTest, FilReveilleParUneMutation) {
  // Atomic because the collector's thread increments it while the test reads it; the callback
  // holds its own share of the pointer, so the counter lives as long as either side needs it.
  auto changements = std::make_shared<std::atomic<int>>(0);
  // The interval of one hour is far longer than the wait below, so a change seen in time can only
  // come from the wake-up by the mutation.
  contexte_.releveWifi = std::make_unique<ReleveWifi>(
      *contexte_.magasin, partage(), contexte_.demandeReleve, [changements] { ++*changements; }, std::chrono::hours(1));
  muter({{"op_uuid", "op-1"}, {"type", "upsert"}, {"table", kTableNaissances}, {"record", {{"id", "r1"}}}});
  // Waits at most 500 times 10 ms, that is 5 seconds, and leaves as soon as the change is
  // signalled.
  for (int i = 0; i < 500 && *changements == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(*changements, 1);
  EXPECT_TRUE(*contexte_.magasin->lireDocument(kTableNaissances, "r1"));
}

}  // namespace
