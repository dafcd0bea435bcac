// Échange Wi-Fi de bout en bout dans un processus : Propriétaire connecté, partage démarré
// par sa commande, appareils secondaires simulés par les routes du serveur, relevé appelé
// à la main. Chaque cas rejoue une course vue en clinique.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/fiches/tombstones.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/commandes_equipe/commandes_equipe.h"
#include "host/contexte.h"
#include "host/pont/commandes.h"
#include "host/wifi/releve_wifi.h"
#include "outils/essais.h"
#include "restauration_essai.h"
#include "store/equipe/equipe.h"
#include "store/equipe/releve.h"

namespace fs = std::filesystem;
using namespace natavia;
using namespace natavia::hote;

namespace {

using natavia::essais::kTableNaissances;
const char* kPhrase = "phrase sûre 2026";

// The hashes are plain strings derived from the identifiant, p-awa and m-awa for awa, so a test
// can log in by sending them without any real derivation.
json compte(const std::string& id, const std::string& identifiant, bool premierAcces) {
  return {{"id", id},
          {"identifiant", identifiant},
          {"nom_complet", identifiant},
          {"role", "gestionnaire"},
          {"actif", true},
          {"premier_acces", premierAcces},
          {"sel_hex", "00"},
          {"pin_hash_hex", "p-" + identifiant},
          {"mot_de_passe_hash_hex", "m-" + identifiant}};
}

// expire is an absolute time in milliseconds, on the same clock as maintenantMs.
json invitation(const std::string& code, const std::string& idCompte, const std::string& identifiant,
                std::int64_t expire) {
  return {{"code", code},
          {"collaborateur_id", idCompte},
          {"identifiant", identifiant},
          {"expire_le_ms", expire},
          {"statut", "active"}};
}

class EchangeWifi : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string modele = (fs::temp_directory_path() / "natavia-echange-XXXXXX").string();
    contexte_.dossiers.donnees = mkdtemp(modele.data());
    contexte_.dossiers.documents = contexte_.dossiers.donnees / "documents";
    contexte_.ecouteWifi = "127.0.0.1";
    ASSERT_TRUE(ouvrirMagasin(contexte_).ok());
    auto& m = *contexte_.magasin;
    ASSERT_TRUE(m.ecrireDocument("comptes", {{"id", "c-maman"},
                                             {"identifiant", "maman"},
                                             {"role", "proprietaire"},
                                             {"actif", true},
                                             {"sel_hex", "00"},
                                             {"pin_hash_hex", "11"}}));
    ASSERT_TRUE(m.ecrireDocument("comptes", compte("c-awa", "awa", false)));
    ASSERT_TRUE(m.ecrireDocument("comptes", compte("c-pat", "pat", true)));
    const std::int64_t expire = m.maintenantMs() + 900000;
    ASSERT_TRUE(m.ecrireMeta(equipe_magasin::kCleInvitations, {invitation("111111", "c-pat", "pat", expire),
                                                               invitation("222222", "c-awa", "awa", expire)}));
    contexte_.session.ouvrir("c-maman");
    const auto demarrage = appeler("demarrer_serveur_wifi", {{"port", 0u}, {"snapshotJson", nullptr}});
    ASSERT_TRUE(demarrage.ok()) << demarrage.erreur();
    jetonAwa_ = connecter({{"identifiant", "awa"}, {"pin_hash_hex", "p-awa"}, {"mot_de_passe_hash_hex", "m-awa"}});
  }
  void TearDown() override {
    contexte_.releveWifi.reset();
    contexte_.wifi.reset();
    fs::remove_all(contexte_.dossiers.donnees);
  }

  Reponse appeler(const std::string& commande, const json& arguments = json::object()) {
    return executerCommande(contexte_, commande, arguments);
  }

  lan::PartageWifi& partage() { return partageWifi(contexte_); }

  // Builds the request by hand and passes it to traiter, without a socket. The target is cut at
  // the question mark: /api/wifi/salt?identifiant=awa gives the path /api/wifi/salt and the query
  // identifiant=awa; without one, the whole target is the path. A null body or an empty token is
  // left out of the request.
  lan::ReponseHttp http(const std::string& methode, const std::string& cible, const json& corps = nullptr,
                        const std::string& jeton = "") {
    lan::RequeteHttp r;
    r.methode = methode;
    const auto question = cible.find('?');
    r.chemin = cible.substr(0, question);
    if (question != std::string::npos) r.requete = cible.substr(question + 1);
    if (!corps.is_null()) r.corps = corps.dump();
    // The header name is written in lower case, since this map is filled directly and no HTTP
    // parser has gone over it.
    if (!jeton.empty()) r.entetes["authorization"] = "Bearer " + jeton;
    return partage().traiter(r);
  }

  std::string connecter(const json& corps) {
    const auto r = http("POST", "/api/wifi/login", corps);
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. On failure the token is empty, and the requests that follow carry no
    // authorization.
    EXPECT_EQ(r.statut, 200) << r.corps;
    return r.statut == 200 ? json::parse(r.corps)["token"].get<std::string>() : "";
  }

  void muter(const json& corps) {
    const auto r = http("POST", "/api/wifi/mutate", corps, jetonAwa_);
    ASSERT_EQ(r.statut, 200) << r.corps;
  }

  // A refusal comes back as an object holding just statut, so a test can compare
  // snapshot(...)["statut"] with 401; on success it is the parsed body.
  json snapshot(const std::string& jeton) {
    const auto r = http("GET", "/api/wifi/snapshot", nullptr, jeton);
    return r.statut == 200 ? json::parse(r.corps) : json{{"statut", r.statut}};
  }

  json ficheServeur(const std::string& id) {
    const json lu = snapshot(jetonAwa_);
    for (const auto& f : lu["tables"][kTableNaissances])
      if (f["id"] == id) return f;
    return nullptr;
  }

  // The first star opens the result, the second the optional document. Both must hold a value, so
  // this is for accounts known to exist.
  json compteStocke(const std::string& id) { return **contexte_.magasin->lireDocument("comptes", id); }

  json invitationStockee(const std::string& code) {
    const auto invitations = equipe_magasin::lireInvitations(*contexte_.magasin);
    for (const auto& i : *invitations)
      if (i["code"] == code) return i;
    return nullptr;
  }

  // Puts the entries back in chronological order by inserting at the front. Each line carries
  // action, user, target and details, so comparing two lists reveals any entry added or changed in
  // between, within the limit of 100.
  std::vector<std::string> journal() {
    std::vector<std::string> lignes;
    const auto entrees = contexte_.magasin->lireJournalRecent(100);
    for (const auto& e : *entrees)
      lignes.insert(lignes.begin(), e.action + " " + e.utilisateur + " " + e.cible + " " + e.details);
    return lignes;
  }

  // Runs one pass, synchronously, so the moment at which the store and the share meet is decided
  // by the test and not by a timer.
  void relever() { releverUneFois(*contexte_.magasin, partage()); }

  Contexte contexte_;
  std::string jetonAwa_;
};

// Le magasin a stocké toute la file, puis le processus meurt avant l'accusé : au relevé
// suivant, chaque changement est reconnu, même ceux qu'un changement plus récent de la
// même fiche a recouverts. Rien n'est réécrit ni rejournalisé, rien ne revient.
TEST_F(EchangeWifi, FileRejoueeApresUnAccuseManqueNeReecritRien) {
  muter({{"op_uuid", "op-1"},
         {"type", "upsert"},
         {"table", kTableNaissances},
         {"record", {{"id", "r1"}, {"mere_nom", "A"}}}});
  muter({{"op_uuid", "op-2"},
         {"type", "upsert"},
         {"table", kTableNaissances},
         {"base_version", 1},
         {"record", {{"id", "r1"}, {"mere_nom", "B"}}}});
  muter({{"op_uuid", "op-3"}, {"type", "delete"}, {"table", kTableNaissances}, {"id", "r1"}});
  muter({{"op_uuid", "op-4"},
         {"type", "upsert"},
         {"table", kTableNaissances},
         {"record", {{"id", "r2"}, {"mere_nom", "C"}}}});
  muter({{"op_uuid", "op-5"},
         {"type", "upsert"},
         {"table", kTableNaissances},
         {"base_version", 1},
         {"record", {{"id", "r2"}, {"mere_nom", "D"}}}});
  (void)equipe_magasin::appliquerReleve(*contexte_.magasin, partage().tirer());  // accusé jamais envoyé
  const auto avant = journal();

  relever();
  EXPECT_EQ(journal(), avant);
  EXPECT_FALSE(*contexte_.magasin->lireDocument(kTableNaissances, "r1"));
  const json r2 = **contexte_.magasin->lireDocument(kTableNaissances, "r2");
  EXPECT_EQ(r2["mere_nom"], "D");
  EXPECT_EQ(r2["version_enregistrement"], 2);
  EXPECT_EQ(contexte_.magasin->lireTombstones()->size(), 1u);
  EXPECT_EQ(partage().tirer()["mutations"], json::array());
  // Le téléphone repart de la version qu'il connaît, sans faux conflit.
  muter({{"op_uuid", "op-6"},
         {"type", "upsert"},
         {"table", kTableNaissances},
         {"base_version", 2},
         {"record", {{"id", "r2"}, {"mere_nom", "E"}}}});
  EXPECT_TRUE(contexte_.magasin->verifierChaineJournal()->intact);
}

// Révocation pendant qu'un premier accès attend d'être relevé : le serveur refuse la
// session révoquée dès la réponse de la commande, et le relevé ne la réactive pas.
TEST_F(EchangeWifi, RevocationPendantUnPremierAccesEnAttente) {
  // pat is on a first access, so the login sends the current hashes and the new ones together. The
  // session opens at once, but the new hashes stay in the share until the next relevé.
  const std::string jetonPat = connecter({{"identifiant", "pat"},
                                          {"pin_hash_hex", "p-pat"},
                                          {"mot_de_passe_hash_hex", "m-pat"},
                                          {"nouveau_sel_hex", "5e1"},
                                          {"nouveau_pin_hash_hex", "p2"},
                                          {"nouveau_mdp_hash_hex", "m2"}});
  // The command toggles actif: awa goes from true to false here, and a second call would
  // reactivate the account.
  ASSERT_TRUE(appeler("basculer_collaborateur", {{"id", "c-awa"}}).ok());
  EXPECT_EQ(snapshot(jetonAwa_)["statut"], 401);

  relever();
  // The pass must bring back the new hashes of pat without writing over awa with the state the
  // share knew before the revocation.
  EXPECT_EQ(compteStocke("c-awa")["actif"], false);
  const json pat = compteStocke("c-pat");
  EXPECT_EQ(pat["pin_hash_hex"], "p2");
  EXPECT_EQ(pat["premier_acces"], false);
  // A second pass checks that the revocation still holds after a full round trip between store and
  // share.
  relever();
  EXPECT_EQ(snapshot(jetonAwa_)["statut"], 401);
  EXPECT_EQ(http("GET", "/api/wifi/salt?identifiant=awa").statut, 403);
  // The session pat opened before the relevé stays valid, although the hashes of the account have
  // changed since.
  EXPECT_EQ(snapshot(jetonPat)["compte"]["identifiant"], "pat");
  const auto lignes = journal();
  // Looks for the journal trace as well: a reactivation later undone would leave the right final
  // state but would appear here.
  EXPECT_EQ(std::count_if(lignes.begin(), lignes.end(),
                          [](const std::string& l) { return l.rfind("REACTIVATION_COLLAB", 0) == 0; }),
            0);
}

// Invitation créée (et code validé sur l'appareil maître) pendant qu'une jonction attend
// d'être relevée : le nouveau code sert aussitôt, et le relevé ne l'efface pas.
TEST_F(EchangeWifi, InvitationCreeePendantUneJonctionEnAttente) {
  // The joining is recorded in the share and not yet in the store, so both sides now hold
  // invitations the other does not know in their latest state.
  ASSERT_EQ(http("POST", "/api/wifi/rejoindre", {{"code", "111111"}}).statut, 200);
  const auto nouvelle = appeler("inviter_collaborateur", {{"id", "c-awa"}, {"base", "http://h"}});
  ASSERT_TRUE(nouvelle.ok()) << nouvelle.erreur();
  const std::string code = (*nouvelle)["invitation"]["code"];
  ASSERT_TRUE(appeler("valider_invitation", {{"code", "222222"}}).ok());
  // Accepted before any relevé, which shows that the command itself passed the new code on to the
  // server.
  EXPECT_EQ(http("POST", "/api/wifi/rejoindre", {{"code", code}}).statut, 200);

  relever();
  relever();
  // Three origins end up merged: 111111 was reserved in the share before the new invitation, the
  // new code in the share after it, and 222222 was consumed by a command on the main device.
  EXPECT_EQ(invitationStockee("111111")["statut"], "reservee");
  EXPECT_EQ(invitationStockee(code)["statut"], "reservee");
  EXPECT_EQ(invitationStockee("222222")["statut"], "consommee");
  // A reserved code can be presented again, whereas a consumed one is refused with 400.
  EXPECT_EQ(http("POST", "/api/wifi/rejoindre", {{"code", code}}).statut, 200);
  const auto utilisee = http("POST", "/api/wifi/rejoindre", {{"code", "222222"}});
  EXPECT_EQ(utilisee.statut, 400);
  EXPECT_EQ(json::parse(utilisee.corps)["erreur"], "Cette invitation a déjà été utilisée.");
}

// Import d'un paquet, règlement d'un conflit et restauration ne passent pas par les
// commandes de fiches : le serveur les suit quand même dès le relevé suivant.
TEST_F(EchangeWifi, ImportReglementEtRestaurationVusDuServeur) {
  auto& m = *contexte_.magasin;
  ASSERT_TRUE(appeler("enregistrer_fiche",
                      {{"table", kTableNaissances}, {"fiche", {{"id", "r1"}, {"mere_nom", "A"}}}, {"formation", false}})
                  .ok());
  ASSERT_TRUE(appeler("enregistrer_fiche",
                      {{"table", kTableNaissances}, {"fiche", {{"id", "r2"}, {"mere_nom", "B"}}}, {"formation", false}})
                  .ok());
  relever();
  ASSERT_EQ(ficheServeur("r1")["mere_nom"], "A");

  const json paquet = {
      {"version_format", 1},
      {"tables", {{kTableNaissances, json::array()}}},
      {"tombstones", {fiches::tombstone(kTableNaissances, "r1", "2026-01-01T00:00:00.000Z", "ailleurs")}}};
  ASSERT_TRUE(appeler("importer_paquet_sync", {{"contenu", paquet.dump()}}).ok());
  relever();
  EXPECT_TRUE(ficheServeur("r1").is_null());

  json distant = **m.lireDocument(kTableNaissances, "r2");
  distant["mere_nom"] = "Réglée";
  const json conflit = {{"table", kTableNaissances},
                        {"id", "r2"},
                        {"local", **m.lireDocument(kTableNaissances, "r2")},
                        {"distant", distant},
                        {"source", "paquet"}};
  ASSERT_TRUE(appeler("regler_conflit", {{"conflit", conflit}, {"choix", "distant"}}).ok());
  relever();
  EXPECT_EQ(ficheServeur("r2")["mere_nom"], "Réglée");

  // Sauvegarde prise sans r3 ; r3 créée depuis un appareil, puis la sauvegarde restaurée.
  const auto sauvegarde = appeler("exporter_sauvegarde", {{"phrase", kPhrase}, {"structure", json::object()}});
  ASSERT_TRUE(sauvegarde.ok()) << sauvegarde.erreur();
  muter({{"op_uuid", "op-9"}, {"type", "upsert"}, {"table", kTableNaissances}, {"record", {{"id", "r3"}}}});
  relever();
  ASSERT_FALSE(ficheServeur("r3").is_null());
  std::ifstream fichier((*sauvegarde)["chemin"].get<std::string>(), std::ios::binary);
  const std::string contenu((std::istreambuf_iterator<char>(fichier)), std::istreambuf_iterator<char>());
  const auto restauree = natavia::essai_hote::restaurerParLePont(contexte_, contenu, kPhrase);
  ASSERT_TRUE(restauree.fin.ok()) << restauree.fin.erreur();
  relever();
  EXPECT_TRUE(ficheServeur("r3").is_null());
  EXPECT_EQ(ficheServeur("r2")["mere_nom"], "Réglée");
}

}  // namespace
