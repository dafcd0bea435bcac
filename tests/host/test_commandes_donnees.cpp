#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"
#include "host/pont/commandes.h"

namespace fs = std::filesystem;
using namespace natavia::hote;

namespace {

const char* kVerrouillee = "Session verrouillée : déverrouillez l'application avec votre code PIN.";

class CommandesDonnees : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string modele = (fs::temp_directory_path() / "natavia-donnees-XXXXXX").string();
    contexte_.dossiers.donnees = mkdtemp(modele.data());
    ASSERT_TRUE(ouvrirMagasin(contexte_).ok());
  }
  void TearDown() override { fs::remove_all(contexte_.dossiers.donnees); }

  Reponse appeler(const std::string& commande, const json& arguments = json::object()) {
    return executerCommande(contexte_, commande, arguments);
  }

  // Compte ajouté directement et connecté sans PIN : on teste les droits, pas la dérivation.
  void connecter(const std::string& identifiant, const std::string& role, bool actif = true) {
    ASSERT_TRUE(contexte_.magasin->ecrireDocument("comptes", {{"id", "id-" + identifiant},
                                                              {"identifiant", identifiant},
                                                              {"role", role},
                                                              {"actif", actif},
                                                              {"sel_hex", "00"},
                                                              {"pin_hash_hex", "11"}}));
    contexte_.session.ouvrir("id-" + identifiant);
  }

  Contexte contexte_;
};

const json kFiche = {{"table", "consultations_prenatales"}, {"fiche", {{"id", "f1"}}}, {"formation", false}};
const json kSuppression = {{"table", "consultations_prenatales"}, {"ids", {"f1"}}};

TEST_F(CommandesDonnees, SansSessionLesCommandesDeFichesEtDeJournalRefusentSansEffet) {
  const std::pair<const char*, json> appels[] = {{"enregistrer_fiche", kFiche},
                                                 {"supprimer_fiches", kSuppression},
                                                 {"generer_exemples", json::object()},
                                                 {"effacer_exemples", json::object()},
                                                 {"lire_table", {{"table", "consultations_prenatales"}}},
                                                 {"lire_tombstones", json::object()},
                                                 {"verifier_journal", json::object()},
                                                 {"lire_journal_recent", {{"limite", 5}}},
                                                 {"activite_mensuelle", {{"fin", "2028-02"}}}};
  for (const auto& [commande, arguments] : appels) {
    const auto r = appeler(commande, arguments);
    EXPECT_FALSE(r.ok()) << commande;
    EXPECT_EQ(r.erreur(), kVerrouillee) << commande;
    EXPECT_EQ(r.echec().genre, natavia::Genre::Verrouille) << commande;
  }
  connecter("revoque", "proprietaire", false);  // une session sur un compte révoqué ne vaut rien
  EXPECT_EQ(appeler("enregistrer_fiche", kFiche).erreur(), kVerrouillee);
  EXPECT_TRUE(contexte_.magasin->lireTable("consultations_prenatales")->empty());
  EXPECT_EQ(contexte_.magasin->verifierChaineJournal()->total, 0u);
}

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
    connecter(std::string("u-") + c.role, c.role);
    const auto ecriture = appeler("enregistrer_fiche", kFiche);
    EXPECT_EQ(ecriture.ok(), c.ecrit);
    EXPECT_EQ(ecriture.erreur(), c.ecrit ? "" : "Rôle Lecteur : enregistrement refusé (lecture seule).");
    if (!c.ecrit) {
      EXPECT_EQ(ecriture.echec().genre, natavia::Genre::RefusRole);
    }
    const auto suppression = appeler("supprimer_fiches", kSuppression);
    EXPECT_EQ(suppression.ok(), c.supprime);
    EXPECT_EQ(suppression.erreur(), c.supprime ? "" : "Votre rôle ne permet pas la suppression d'enregistrements.");
    EXPECT_EQ(appeler("verifier_journal").ok(), c.audit);
    EXPECT_TRUE(appeler("lire_table", {{"table", "consultations_prenatales"}}).ok());
  }
}

TEST_F(CommandesDonnees, LUtilisateurDuJournalEstCeluiDeLaSession) {
  connecter("sagefemme", "gestionnaire");
  ASSERT_TRUE(appeler("enregistrer_fiche", kFiche).ok());
  const auto entrees = appeler("lire_journal_recent", {{"limite", 10}});
  ASSERT_TRUE(entrees.ok()) << entrees.erreur();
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
  ASSERT_TRUE(relue.contains("op_uuid"));
  relue["mere_nom"] = "Awa Relue";
  const auto r =
      appeler("enregistrer_fiche", {{"table", "consultations_prenatales"}, {"fiche", relue}, {"formation", false}});
  ASSERT_TRUE(r.ok()) << r.erreur();
  EXPECT_EQ((*r)["version_enregistrement"], 2);
  EXPECT_NE((*r)["op_uuid"], relue["op_uuid"]);
  EXPECT_EQ((*appeler("lire_table", {{"table", "consultations_prenatales"}}))[0]["mere_nom"], "Awa Relue");
  const auto entrees = appeler("lire_journal_recent", {{"limite", 10}});
  ASSERT_EQ(entrees->size(), 2u);
  EXPECT_EQ((*entrees)[0]["action"], "MODIFICATION");
  EXPECT_EQ((*entrees)[0]["details"], "version=2");
}

TEST_F(CommandesDonnees, LesSecretsDesComptesNeSortentPas) {
  connecter("admin", "proprietaire");
  EXPECT_EQ(appeler("lire_table", {{"table", "comptes"}}).erreur(), "Table inconnue : « comptes ».");
  const auto etat = appeler("etat_demarrage");
  ASSERT_TRUE(etat.ok()) << etat.erreur();
  const std::string texte = etat->dump();
  for (const char* secret : {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex"}) {
    EXPECT_EQ(texte.find(secret), std::string::npos) << secret;
  }
  EXPECT_EQ((*etat)["compteCourant"]["identifiant"], "admin");
  EXPECT_EQ((*etat)["verrouille"], false);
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
  EXPECT_EQ(appeler("generer_exemples").erreur(), kVerrouillee);
}

TEST_F(CommandesDonnees, IdentiteEnregistreeParLeSeulRoleQuiGereLesParametres) {
  const json identite = {{"structure", {{"nomOrganisme", "Clinique Espoir"}}}};
  EXPECT_EQ(appeler("enregistrer_structure", identite).erreur(), kVerrouillee);
  for (const char* role : {"lecteur", "operateur", "gestionnaire"}) {
    connecter(std::string("u-") + role, role);
    const auto refus = appeler("enregistrer_structure", identite);
    EXPECT_EQ(refus.erreur(), "Votre rôle ne permet pas de modifier les paramètres.") << role;
    EXPECT_EQ(refus.echec().genre, natavia::Genre::RefusRole) << role;
  }
  EXPECT_FALSE(contexte_.magasin->lireParametre("structure")->has_value());
  connecter("admin", "proprietaire");
  const auto r = appeler("enregistrer_structure", identite);
  ASSERT_TRUE(r.ok()) << r.erreur();
  EXPECT_EQ((*r)["nomOrganisme"], "Clinique Espoir");
  EXPECT_EQ((*appeler("lire_structure"))["nomOrganisme"], "Clinique Espoir");
  const auto entrees = appeler("lire_journal_recent", {{"limite", 1}});
  EXPECT_EQ((*entrees)[0]["action"], "MAJ_PARAMETRES");
  EXPECT_EQ((*entrees)[0]["utilisateur"], "admin");
}

TEST_F(CommandesDonnees, PreferencesSansSession) {
  ASSERT_TRUE(appeler("ecrire_preference", {{"cle", "orvane-theme"}, {"valeur", "sombre"}}).ok());
  ASSERT_TRUE(appeler("ecrire_preference", {{"cle", "orvane-x"}, {"valeur", "1"}}).ok());
  ASSERT_TRUE(appeler("ecrire_preference", {{"cle", "orvane-x"}, {"valeur", nullptr}}).ok());
  EXPECT_EQ(*appeler("lire_preferences"), (json{{"orvane-theme", "sombre"}}));
}

TEST_F(CommandesDonnees, ActiviteMensuelleCalculeeSurLeMagasinPourToutRole) {
  auto& m = *contexte_.magasin;
  ASSERT_TRUE(m.ecrireDocument("registre_accouchements",
                               {{"id", "a"}, {"date_accouchement", "29/02/2028"}, {"voie_accouchement", "Jumeaux"}}));
  ASSERT_TRUE(m.ecrireDocument("registre_accouchements",
                               {{"id", "b"}, {"date_accouchement", "01/02/2028"}, {"est_formation", true}}));
  ASSERT_TRUE(m.ecrireDocument("caisse_maternite", {{"id", "c"},
                                                    {"date_operation", "31/01/2028"},
                                                    {"type_mouvement", "Entrée (Recette patiente)"},
                                                    {"montant_mvt", 45000},
                                                    {"statut", "Encaissée"}}));
  connecter("lecteur", "lecteur");
  const auto r = appeler("activite_mensuelle", {{"fin", "2028-02"}, {"nombreMois", 2}});
  ASSERT_TRUE(r.ok()) << r.erreur();
  std::map<std::string, json> valeurs;
  for (const auto& i : (*r)["indicateurs"]) valeurs[i["code"]] = i["valeurs"];
  EXPECT_EQ(valeurs["naissances.bebes"], (json{0, 2}));
  EXPECT_EQ(valeurs["naissances.accouchements"], (json{0, 1}));
  EXPECT_EQ(valeurs["caisse.entrees"], (json{45000, 0}));
  EXPECT_EQ(appeler("activite_mensuelle", {{"fin", "fevrier"}}).echec().genre, natavia::Genre::ArgumentInvalide);
}

}  // namespace
