/*
 * Sends commands to the host through executerCommande, as the page does, and checks who may run
 * them and what they leave in a real store. The fixture gives each test its own temporary folder
 * and open store; connecter then writes an account straight into that store and opens the session
 * on it. One test walks the whole command table and compares the store, files and sharing before
 * and after. The others follow single commands: role rights, journal entries, secrets kept in,
 * locking, settings, preferences and monthly figures.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "core/equipe/roles.h"
#include "core/fiches/journal.h"
#include "core/modules/modules.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"
#include "host/pont/commandes.h"

namespace fs = std::filesystem;
using namespace natavia::hote;

namespace {

// Expected both without a session and with a session on a revoked account: the two cases must not
// be told apart by the message.
const char* kVerrouillee = "Session verrouillée : déverrouillez l'application avec votre code PIN.";

// The context lives as long as one test, so accounts, journal entries and preferences do not carry
// over to the next.
class CommandesDonnees : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so it needs a writable string that ends with them; a
    // string literal would not do.
    std::string modele = (fs::temp_directory_path() / "natavia-donnees-XXXXXX").string();
    contexte_.dossiers.donnees = mkdtemp(modele.data());
    // The folder has to be set before this call, since the store is opened from the context. A
    // fatal failure in SetUp keeps the test body from running.
    ASSERT_TRUE(ouvrirMagasin(contexte_).ok());
  }
  // Also clears whatever a test placed under this folder, such as the documents directory of the
  // refusal test.
  void TearDown() override { fs::remove_all(contexte_.dossiers.donnees); }

  // Goes through the same entry point as the page, so rights and argument types are checked before
  // the command runs.
  Reponse appeler(const std::string& commande, const json& arguments = json::object()) {
    return executerCommande(contexte_, commande, arguments);
  }

  // Compte ajouté directement et connecté sans PIN : on teste les droits, pas la dérivation.
  void connecter(const std::string& identifiant, const std::string& role, bool actif = true) {
    // Written directly to the store, without a command: no right is needed and no journal entry is
    // created, which the tests that count entries rely on. Salt and hash are dummy values, since
    // no PIN is ever checked here.
    ASSERT_TRUE(contexte_.magasin->ecrireDocument("comptes", {{"id", "id-" + identifiant},
                                                              {"identifiant", identifiant},
                                                              {"role", role},
                                                              {"actif", actif},
                                                              {"sel_hex", "00"},
                                                              {"pin_hash_hex", "11"}}));
    // The session receives the account's id, not its role. Calling connecter again moves the
    // session to the new account, which lets a loop go through several roles.
    contexte_.session.ouvrir("id-" + identifiant);
  }

  Contexte contexte_;
};

// Carries neither user, version nor op_uuid, so the values found after saving were supplied by the
// host.
const json kFiche = {{"table", "consultations_prenatales"}, {"fiche", {{"id", "f1"}}}, {"formation", false}};
// Targets the same record as kFiche, so a deletion that wrongly passed would act on a record that
// exists.
const json kSuppression = {{"table", "consultations_prenatales"}, {"ids", {"f1"}}};

// Des arguments bien typés pour chaque commande de la table : seul son droit peut la refuser.
// Les commandes qui écrivent reçoivent de quoi réussir : un droit oublié laisserait une trace.
json argumentsBienTypes(const Commande& commande) {
  // Starts with a neutral value for each declared argument, so that a wrong type cannot hide a
  // refusal of rights.
  json a = json::object();
  for (const auto& attendu : commande.arguments) {
    switch (attendu.type) {
      case TypeArgument::Texte: a[attendu.nom] = "x"; break;
      case TypeArgument::Booleen: a[attendu.nom] = false; break;
      // The unsigned literal matters: the JSON library stores 0u as an unsigned number and plain 0
      // as a signed one.
      case TypeArgument::Entier16: a[attendu.nom] = 0u; break;
      case TypeArgument::Entier: a[attendu.nom] = 0; break;
      case TypeArgument::Liste: a[attendu.nom] = json::array(); break;
      case TypeArgument::Objet: a[attendu.nom] = json::object(); break;
      // Null is the simplest value that both of these types accept.
      case TypeArgument::TexteOuNul:
      case TypeArgument::Valeur: a[attendu.nom] = nullptr; break;
    }
  }
  // Arguments that would really succeed, for commands that write. With neutral values they could
  // fail on their content, and a missing check of rights would then go unnoticed.
  const std::map<std::string, json> reussiraient = {
      {"enregistrer_fiche", kFiche},
      {"supprimer_fiches", kSuppression},
      {"enregistrer_structure", {{"structure", {{"nomOrganisme", "Clinique Espoir"}}}}},
      {"exporter_sauvegarde", {{"phrase", "phrase secrète"}, {"structure", json::object()}}},
      {"deposer_sauvegarde", {{"position", 0}, {"contenuBase64", "e30="}}},
      {"creer_collaborateur",
       {{"nomComplet", "Awa Diallo"},
        {"identifiant", "awa"},
        {"motDePasse", "secret1"},
        {"pin", "123456"},
        {"role", "operateur"},
        {"telephoneWhatsapp", ""},
        {"base", "http://127.0.0.1:4000"}}},
      {"importer_csv",
       {{"moduleId", "module1"},
        {"texte", "x"},
        {"formation", false},
        {"maintenant", {{"ms", 0}, {"annee", 2028}, {"mois", 2}, {"jour", 1}}}}},
  };
  // The prepared set replaces the neutral values as a whole and is not merged with them.
  if (auto trouve = reussiraient.find(commande.nom); trouve != reussiraient.end()) return trouve->second;
  return a;
}

// Une commande refusée ne laisse rien : ni fiche, ni journal, ni identité, ni préférence,
// ni méta, ni fichier, ni partage démarré. Les commandes qui ne demandent que le magasin
// passent aussi, avec les mêmes arguments : une écriture déclarée sans session se verrait.
// Celles sans droit (fichiers, liens, verrou) restent hors de l'essai.
TEST_F(CommandesDonnees, ChaqueCommandeRefuseSansLeDroitQueDeclareSaTableEtSansEffet) {
  // Placed inside the data folder so that a file exported by mistake shows up in the listing below
  // and is removed by TearDown.
  contexte_.dossiers.documents = contexte_.dossiers.donnees / "documents";
  // If a sharing did start, it would listen on the local machine only.
  contexte_.ecouteWifi = "127.0.0.1";
  auto& m = *contexte_.magasin;
  // Takes a comparable picture of what a command could change. Absent values are stored as null,
  // so that a key which appears later makes the two pictures differ.
  const auto etat = [&] {
    json e;
    for (const auto& module : natavia::modules::definitionsModules()) e[module.table] = *m.lireTable(module.table);
    for (const char* table : {"formation", "comptes"}) e[table] = *m.lireTable(table);
    e["tombstones"] = *m.lireTombstones();
    // The head of the journal is enough: an added entry moves it, so the entries need not be
    // compared one by one.
    e["journal"] = natavia::fiches::teteEnJson(*m.teteJournal());
    e["structure"] = m.lireParametre("structure")->value_or(nullptr);
    e["preferences"] = *m.lirePreferences();
    for (const char* cle : {"invitations_equipe", "sauvegarde_preventive_avant_maj"})
      e[cle] = m.lireMeta(cle)->value_or(nullptr);
    // File names alone are collected, not contents; changes inside the database are seen through
    // the tables read above.
    for (const auto& f : fs::recursive_directory_iterator(contexte_.dossiers.donnees))
      e["fichiers"].push_back(f.path().filename().string());
    e["partage"] = contexte_.wifi && contexte_.wifi->actif();
    return e;
  };
  // Runs the command table under the current session. `session` is only a label for failure
  // messages; `refusAttendu` returns the refusal expected for a right, or nothing when the command
  // should get past the check.
  const auto refusTous = [&](const char* session, auto refusAttendu) {
    // Taken here, after connecter has run, because connecting writes an account and would
    // otherwise count as a change.
    const json avant = etat();
    for (const auto& commande : tableCommandes()) {
      if (commande.droit.niveau == Droit::Niveau::Libre) continue;
      SCOPED_TRACE(std::string(commande.nom) + " " + session);
      const auto r = appeler(commande.nom, argumentsBienTypes(commande));
      // Commands that only need the store expect no refusal, whoever is connected; the callback is
      // asked only about those that require a connected account.
      const std::optional<natavia::Echec> attendu =
          commande.droit.niveau == Droit::Niveau::Connecte ? refusAttendu(commande.droit) : std::nullopt;
      if (attendu) {
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.erreur(), attendu->message);
        EXPECT_EQ(r.echec().genre, attendu->genre);
      } else if (!r.ok()) {
        // A command that is let through may still fail on its neutral arguments, but not for a
        // reason of role or lock.
        EXPECT_NE(r.echec().genre, natavia::Genre::RefusRole) << r.erreur();
        EXPECT_NE(r.echec().genre, natavia::Genre::Verrouille) << r.erreur();
      }
    }
    // Compared once after the whole pass, and it covers the commands that were let through too:
    // with these arguments they must not write either.
    EXPECT_EQ(etat(), avant);
  };
  const natavia::Echec verrouillee{natavia::Genre::Verrouille, kVerrouillee};
  // The result is wrapped in std::optional because the conditional above needs a type that can
  // also hold std::nullopt.
  refusTous("sans session", [&](const Droit&) { return std::optional(verrouillee); });
  connecter("revoque", "proprietaire", false);  // une session sur un compte révoqué ne vaut rien
  refusTous("compte révoqué", [&](const Droit&) { return std::optional(verrouillee); });
  for (const char* role : {"lecteur", "chef"}) {
    connecter(std::string("u-") + role, role);
    // The expected refusal is computed from the rights of "lecteur" for both roles: an unknown
    // role such as "chef" must be treated as a plain reader.
    refusTous(role, [](const Droit& droit) -> std::optional<natavia::Echec> {
      if (!droit.action) return std::nullopt;  // un compte connecté suffit
      return natavia::equipe::refusDuRole(natavia::equipe::droitsDuRole("lecteur"), *droit.action);
    });
  }

  // Sans magasin ouvert, toute commande qui demande un droit refuse de même.
  Contexte sansMagasin;
  for (const auto& commande : tableCommandes()) {
    if (commande.droit.niveau == Droit::Niveau::Libre) continue;
    const auto r = executerCommande(sansMagasin, commande.nom, argumentsBienTypes(commande));
    // No session is open either, yet the message is about the store: its absence has to be
    // reported before the lock.
    EXPECT_EQ(r.erreur(), "Magasin local indisponible : base de données non ouverte.") << commande.nom;
    EXPECT_EQ(r.echec().genre, natavia::Genre::Magasin) << commande.nom;
  }
}

// Goes through the roles from the weakest to the strongest and compares writing, deleting and
// checking the journal with the table. An operateur, for example, writes but can neither delete
// nor check.
TEST_F(CommandesDonnees, DroitsDuRoleVerifiesParLHote) {
  struct Cas {
    const char* role;
    bool ecrit, supprime, audit;
  };
  const Cas cas[] = {{"lecteur", false, false, false},
                     {"inconnu", false, false, false},
                     {"operateur", true, false, false},
                     {"gestionnaire", true, true, true},
                     {"proprietaire", true, true, true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.role);
    // A separate account for each role, so that an earlier one is not rewritten.
    connecter(std::string("u-") + c.role, c.role);
    const auto ecriture = appeler("enregistrer_fiche", kFiche);
    EXPECT_EQ(ecriture.ok(), c.ecrit);
    // The unknown role gets the reader's text word for word; on success the error text is empty.
    EXPECT_EQ(ecriture.erreur(), c.ecrit ? "" : "Rôle Lecteur : enregistrement refusé (lecture seule).");
    if (!c.ecrit) {
      EXPECT_EQ(ecriture.echec().genre, natavia::Genre::RefusRole);
    }
    const auto suppression = appeler("supprimer_fiches", kSuppression);
    EXPECT_EQ(suppression.ok(), c.supprime);
    EXPECT_EQ(suppression.erreur(), c.supprime ? "" : "Votre rôle ne permet pas la suppression d'enregistrements.");
    EXPECT_EQ(appeler("verifier_journal").ok(), c.audit);
    // Reading stays open to all the roles listed, including the unknown one.
    EXPECT_TRUE(appeler("lire_table", {{"table", "consultations_prenatales"}}).ok());
  }
}

TEST_F(CommandesDonnees, LUtilisateurDuJournalEstCeluiDeLaSession) {
  connecter("sagefemme", "gestionnaire");
  // The arguments name no user, so the one found in the journal can only come from the session.
  ASSERT_TRUE(appeler("enregistrer_fiche", kFiche).ok());
  const auto entrees = appeler("lire_journal_recent", {{"limite", 10}});
  ASSERT_TRUE(entrees.ok()) << entrees.erreur();
  // A single entry: creating the account through connecter did not go through the journal.
  ASSERT_EQ(entrees->size(), 1u);
  EXPECT_EQ((*entrees)[0]["utilisateur"], "sagefemme");
  EXPECT_EQ((*entrees)[0]["cible"], "consultations_prenatales:f1");
}

// Une fiche relue porte l'op_uuid de sa dernière écriture : la renvoyer modifiée est une
// modification, pas un rejeu à ignorer.
TEST_F(CommandesDonnees, UneFicheRelueEtModifieeEstEnregistree) {
  connecter("sf", "gestionnaire");
  ASSERT_TRUE(appeler("enregistrer_fiche", kFiche).ok());
  const auto lues = appeler("lire_table", {{"table", "consultations_prenatales"}});
  ASSERT_TRUE(lues.ok());
  json relue = (*lues)[0];
  // Without this op_uuid in the record read back, the rest of the test would not exercise the
  // replay case at all.
  ASSERT_TRUE(relue.contains("op_uuid"));
  relue["mere_nom"] = "Awa Relue";
  const auto r =
      appeler("enregistrer_fiche", {{"table", "consultations_prenatales"}, {"fiche", relue}, {"formation", false}});
  ASSERT_TRUE(r.ok()) << r.erreur();
  // The first save gave version 1 and this one gives 2; an ignored replay would have left it at 1.
  EXPECT_EQ((*r)["version_enregistrement"], 2);
  // The host assigns a new op_uuid to the second write, so the one that came back with the record
  // does not mark it as already applied.
  EXPECT_NE((*r)["op_uuid"], relue["op_uuid"]);
  EXPECT_EQ((*appeler("lire_table", {{"table", "consultations_prenatales"}}))[0]["mere_nom"], "Awa Relue");
  const auto entrees = appeler("lire_journal_recent", {{"limite", 10}});
  ASSERT_EQ(entrees->size(), 2u);
  // Entries come newest first, so index 0 is the modification and index 1 the creation.
  EXPECT_EQ((*entrees)[0]["action"], "MODIFICATION");
  EXPECT_EQ((*entrees)[0]["details"], "version=2");
}

TEST_F(CommandesDonnees, LesSecretsDesComptesNeSortentPas) {
  connecter("admin", "proprietaire");
  // The table does exist in the store, since connecter writes to it, but even a proprietaire is
  // told that it is unknown.
  EXPECT_EQ(appeler("lire_table", {{"table", "comptes"}}).erreur(), "Table inconnue : « comptes ».");
  const auto etat = appeler("etat_demarrage");
  ASSERT_TRUE(etat.ok()) << etat.erreur();
  // The whole answer is searched as text, so a secret nested at any depth would be found.
  // connecter stored `sel_hex` and `pin_hash_hex` in the account, so they would show if it were
  // returned as it stands.
  const std::string texte = etat->dump();
  for (const char* secret : {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex"}) {
    EXPECT_EQ(texte.find(secret), std::string::npos) << secret;
  }
  EXPECT_EQ((*etat)["compteCourant"]["identifiant"], "admin");
  EXPECT_EQ((*etat)["verrouille"], false);
  // No identity has been saved in this test: this is the default name.
  EXPECT_EQ((*etat)["structure"]["nomOrganisme"], "Mon Entreprise");
  EXPECT_EQ((*etat)["invitations"], json::array());
}

// Un rechargement après le verrouillage repart du démarrage : texte du démarrage.
TEST_F(CommandesDonnees, VerrouillerFermeLaSessionEtLeDemarrageDemandeLePin) {
  connecter("admin", "proprietaire");
  ASSERT_TRUE(appeler("verrouiller").ok());
  const auto etat = appeler("etat_demarrage");
  EXPECT_EQ((*etat)["verrouille"], true);
  EXPECT_EQ((*etat)["raison"], "Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.");
  // The session is really closed, not just reported as locked: a command that needs an account is
  // refused again.
  EXPECT_EQ(appeler("generer_exemples").erreur(), kVerrouillee);
}

TEST_F(CommandesDonnees, IdentiteEnregistreeParLeSeulRoleQuiGereLesParametres) {
  const json identite = {{"structure", {{"nomOrganisme", "Clinique Espoir"}}}};
  // Tried before any connection, so the lock message comes first and not the one about the role.
  EXPECT_EQ(appeler("enregistrer_structure", identite).erreur(), kVerrouillee);
  for (const char* role : {"lecteur", "operateur", "gestionnaire"}) {
    connecter(std::string("u-") + role, role);
    const auto refus = appeler("enregistrer_structure", identite);
    EXPECT_EQ(refus.erreur(), "Votre rôle ne permet pas de modifier les paramètres.") << role;
    EXPECT_EQ(refus.echec().genre, natavia::Genre::RefusRole) << role;
  }
  // Read directly from the store to make sure that none of the four refused attempts saved the
  // identity.
  EXPECT_FALSE(contexte_.magasin->lireParametre("structure")->has_value());
  connecter("admin", "proprietaire");
  const auto r = appeler("enregistrer_structure", identite);
  ASSERT_TRUE(r.ok()) << r.erreur();
  EXPECT_EQ((*r)["nomOrganisme"], "Clinique Espoir");
  EXPECT_EQ((*appeler("lire_structure"))["nomOrganisme"], "Clinique Espoir");
  // A limit of 1 returns the latest entry, which is the successful save by "admin".
  const auto entrees = appeler("lire_journal_recent", {{"limite", 1}});
  EXPECT_EQ((*entrees)[0]["action"], "MAJ_PARAMETRES");
  EXPECT_EQ((*entrees)[0]["utilisateur"], "admin");
}

// connecter is never called here: preferences must be readable and writable while the application
// is locked.
TEST_F(CommandesDonnees, PreferencesSansSession) {
  ASSERT_TRUE(appeler("ecrire_preference", {{"cle", "orvane-theme"}, {"valeur", "sombre"}}).ok());
  ASSERT_TRUE(appeler("ecrire_preference", {{"cle", "orvane-x"}, {"valeur", "1"}}).ok());
  // A null value removes the preference. orvane-x is set to "1" and then cleared, so only the
  // theme remains in the list.
  ASSERT_TRUE(appeler("ecrire_preference", {{"cle", "orvane-x"}, {"valeur", nullptr}}).ok());
  EXPECT_EQ(*appeler("lire_preferences"), (json{{"orvane-theme", "sombre"}}));
}

TEST_F(CommandesDonnees, ActiviteMensuelleCalculeeSurLeMagasinPourToutRole) {
  // The records are written straight to the store, so the reader connected below needs no right to
  // write.
  auto& m = *contexte_.magasin;
  ASSERT_TRUE(m.ecrireDocument("registre_accouchements",
                               {{"id", "a"}, {"date_accouchement", "29/02/2028"}, {"voie_accouchement", "Jumeaux"}}));
  // A training record dated in the same month: if it were counted, February would show two
  // deliveries instead of one.
  ASSERT_TRUE(m.ecrireDocument("registre_accouchements",
                               {{"id", "b"}, {"date_accouchement", "01/02/2028"}, {"est_formation", true}}));
  ASSERT_TRUE(m.ecrireDocument("caisse_maternite", {{"id", "c"},
                                                    {"date_operation", "31/01/2028"},
                                                    {"type_mouvement", "Entrée (Recette patiente)"},
                                                    {"montant_mvt", 45000},
                                                    {"statut", "Encaissée"}}));
  connecter("lecteur", "lecteur");
  // Two months ending in 2028-02 give the columns January and February, in that order.
  const auto r = appeler("activite_mensuelle", {{"fin", "2028-02"}, {"nombreMois", 2}});
  ASSERT_TRUE(r.ok()) << r.erreur();
  std::map<std::string, json> valeurs;
  // Indexed by code so that the checks do not depend on the order of the indicators.
  for (const auto& i : (*r)["indicateurs"]) valeurs[i["code"]] = i["valeurs"];
  // The delivery of 29 February is recorded as "Jumeaux", so it counts for two babies but one
  // delivery, and January stays at 0.
  EXPECT_EQ(valeurs["naissances.bebes"], (json{0, 2}));
  EXPECT_EQ(valeurs["naissances.accouchements"], (json{0, 1}));
  // The receipt of 31 January falls in the first column, which gives 45000 and then 0.
  EXPECT_EQ(valeurs["caisse.entrees"], (json{45000, 0}));
  EXPECT_EQ(appeler("activite_mensuelle", {{"fin", "fevrier"}}).echec().genre, natavia::Genre::ArgumentInvalide);
}

}  // namespace
