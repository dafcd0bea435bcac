/*
 * Runs owner creation, PIN checks, unlocking and the startup decision against a store.
 * creerProprietaire writes the account, the organisation's identity and a journal entry together,
 * then puts the account id in the Session. etatSession and compteConnecte compare that Session
 * with the stored accounts: no account means nothing to unlock, while accounts without a valid
 * session mean locked. verifierPin works on a list of accounts already read, whereas deverrouiller
 * reads the store and opens the session itself.
 */
#include "crypto/derivation.h"
#include "outils.h"
#include "store/comptes/comptes.h"

namespace natavia::tests {
namespace {

using json = nlohmann::json;
using namespace natavia::comptes;

// The empty signataireNom makes nom_complet fall back to the identifier, and nomOrganisme is what
// the journal entry shows as details.
const json kStructure = {{"nomOrganisme", "Clinique Espoir"}, {"signataireNom", ""}, {"paysCode", "CG"}};

class Comptes : public MagasinDeTest {
 protected:
  // GoogleTest builds a new fixture for each test, so this session starts without an account id.
  Session session_;
};

TEST_F(Comptes, PremierDemarrageSansCompteNiVerrou) {
  auto etat = etatSession(m(), session_);
  ASSERT_TRUE(etat);
  EXPECT_TRUE(etat->comptes.empty());
  EXPECT_FALSE(etat->compteCourant);
  EXPECT_FALSE(etat->verrouille);
}

TEST_F(Comptes, CreationDuProprietaireRefuseeSansRienEcrire) {
  struct Cas {
    const char* identifiant;
    const char* pin;
    const char* message;
  };
  // The first case is wrong on both counts, blank identifier and short PIN, so its message shows
  // that the identifier is trimmed and checked first. In the last case the PIN has six digits, but
  // each takes two bytes in UTF-8.
  const Cas cas[] = {
      {" \t ", "12", "L'identifiant Propriétaire est obligatoire."},
      {"admin", "12345", "Le code PIN doit comporter exactement 6 chiffres."},
      {"admin", "1234567", "Le code PIN doit comporter exactement 6 chiffres."},
      {"admin", "12345a", "Le code PIN doit comporter exactement 6 chiffres."},
      {"admin", "١٢٣٤٥٦", "Le code PIN doit comporter exactement 6 chiffres."},  // chiffres non ASCII
  };
  for (const auto& c : cas) {
    auto r = creerProprietaire(m(), session_, c.identifiant, c.pin, kStructure);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.erreur(), c.message);
  }
  // A refusal leaves no trace in the accounts, the journal or the session.
  EXPECT_TRUE(m().lireTable("comptes")->empty());
  EXPECT_TRUE(journal().empty());
  EXPECT_FALSE(session_.idCompte());
}

TEST_F(Comptes, CreationDuProprietaireUneSeuleFois) {
  auto vue = creerProprietaire(m(), session_, "  Admin ", "123456", kStructure);
  ASSERT_TRUE(vue) << vue.erreur();
  // The surrounding spaces are removed but the capital letter is kept.
  EXPECT_EQ((*vue)["identifiant"], "Admin");
  EXPECT_EQ((*vue)["nom_affiche"], "Admin");
  EXPECT_EQ((*vue)["nom_complet"], "Admin");  // signataire vide
  EXPECT_EQ((*vue)["role"], "proprietaire");
  EXPECT_EQ((*vue)["actif"], true);
  EXPECT_EQ((*vue)["cree_le"], "2026-11-18T11:06:40.000Z");
  // The view handed to the caller leaves out the salt and the hashes, which stay in the stored
  // document read below.
  for (const char* secret : {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex"}) EXPECT_FALSE(vue->contains(secret));

  const auto comptes = *m().lireTable("comptes");
  ASSERT_EQ(comptes.size(), 1u);
  const std::string sel = comptes[0]["sel_hex"];
  // 32 hexadecimal characters, that is 16 bytes of salt.
  EXPECT_EQ(sel.size(), 32u);
  // The hash can be recomputed from the PIN and the stored salt text alone, which is what a later
  // PIN check relies on.
  EXPECT_EQ(comptes[0]["pin_hash_hex"], crypto::deriverEmpreinte("123456", sel));
  // Two stars: the first unwraps the result of the read, the second the optional value, since an
  // absent key is not a read failure.
  EXPECT_EQ(**m().lireParametre("structure"), kStructure);
  auto entrees = journal();
  ASSERT_EQ(entrees.size(), 1u);
  EXPECT_EQ(entrees[0].utilisateur, "Admin");
  EXPECT_EQ(entrees[0].action, "INITIALISATION");
  EXPECT_EQ(entrees[0].cible, "appareil_maitre");
  EXPECT_EQ(entrees[0].details, "Clinique Espoir");
  EXPECT_EQ(session_.idCompte(), comptes[0]["id"].get<std::string>());

  // Un second appui ne crée pas un second Propriétaire.
  auto seconde = creerProprietaire(m(), session_, "autre", "654321", kStructure);
  // Identifier and PIN are both new and well formed, so the existing account is the only reason
  // left to refuse.
  ASSERT_FALSE(seconde);
  EXPECT_NE(seconde.erreur().find("existe déjà"), std::string::npos);
  EXPECT_EQ(m().lireTable("comptes")->size(), 1u);
  EXPECT_EQ(journal().size(), 1u);
}

TEST_F(Comptes, NomCompletDuSignataireEtOrganismeParDefautDansLeJournal) {
  auto vue = creerProprietaire(m(), session_, "admin", "123456", {{"signataireNom", "Dr Okemba"}});
  ASSERT_TRUE(vue) << vue.erreur();
  EXPECT_EQ((*vue)["nom_complet"], "Dr Okemba");
  EXPECT_EQ(journal()[0].details, "Mon Entreprise");
}

TEST_F(Comptes, CreationAnnuleeEnEntierSiLeJournalEchoue) {
  // The trigger makes the journal insert fail, so the account and the identity must be rolled back
  // with it and the session must stay closed.
  ASSERT_TRUE(executerSqlBrut(
      dossier_.chemin(), "CREATE TRIGGER refus BEFORE INSERT ON journal BEGIN SELECT RAISE(ABORT, 'plein'); END;"));
  ASSERT_FALSE(creerProprietaire(m(), session_, "admin", "123456", kStructure));
  EXPECT_TRUE(m().lireTable("comptes")->empty());
  EXPECT_FALSE(m().lireParametre("structure")->has_value());
  EXPECT_FALSE(session_.idCompte());
}

TEST(DecisionDemarrage, SessionValideOuvertSinonPremierCompteVerrouille) {
  const json comptes =
      json::array({{{"id", "a"}, {"actif", true}}, {{"id", "b"}, {"actif", false}}, {{"id", "c"}, {"actif", true}}});
  struct Cas {
    std::optional<std::string> session;
    std::string courant;
    bool verrouille;
  };
  // Account c is active, so its session opens directly. Account b exists but is inactive, and it
  // ends like an unknown id or no session at all: account a is proposed, locked.
  const Cas cas[] = {{"c", "c", false}, {"b", "a", true}, {"inconnu", "a", true}, {std::nullopt, "a", true}};
  for (const auto& c : cas) {
    const auto etat = deciderDemarrage(comptes, c.session);
    ASSERT_TRUE(etat.compteCourant);
    EXPECT_EQ((*etat.compteCourant)["id"], c.courant);
    EXPECT_EQ(etat.verrouille, c.verrouille);
    EXPECT_EQ(etat.raison, c.verrouille ? kRaisonDemarrage : "");
  }
}

TEST_F(Comptes, VerificationDuPinDansLOrdreEtSansEgardALaCasse) {
  ASSERT_TRUE(creerProprietaire(m(), session_, "Admin", "123456", kStructure));
  const std::string sel = "000102030405060708090a0b0c0d0e0f";
  // The hash matches PIN 111111, so the refusal expected below comes from "actif" being false and
  // not from a wrong PIN.
  ASSERT_TRUE(m().ecrireDocument("comptes", {{"id", "r"},
                                             {"identifiant", "révoqué"},
                                             {"actif", false},
                                             {"sel_hex", sel},
                                             {"pin_hash_hex", *crypto::deriverEmpreinte("111111", sel)}}));
  const auto comptes = *m().lireTable("comptes");
  struct Cas {
    const char* identifiant;
    const char* pin;
    const char* message;
    Genre genre;  // l'écran de verrouillage décide sur lui
  };
  // Each case passes the checks that come before the one it fails: identifier given, PIN format,
  // account known, account active, PIN correct. "RÉVOQUÉ" finds "révoqué", so case is ignored for
  // accented letters too.
  const Cas refus[] = {
      {"  ", "abc", "Sélectionnez ou saisissez votre identifiant.", Genre::ArgumentInvalide},
      {"admin", "12345", "Saisissez votre code PIN personnel à 6 chiffres.", Genre::ArgumentInvalide},
      {"inconnu", "123456", "Identifiant introuvable sur cet appareil.", Genre::Introuvable},
      {"RÉVOQUÉ", "111111", "Ce compte a été révoqué par le Propriétaire.", Genre::RefusRole},
      {"admin", "654321", "Code PIN incorrect. Veuillez réessayer.", Genre::IdentificationRefusee},
  };
  for (const auto& c : refus) {
    auto r = verifierPin(comptes, c.identifiant, c.pin);
    ASSERT_FALSE(r) << c.identifiant;
    EXPECT_EQ(r.erreur(), c.message);
    EXPECT_EQ(r.echec().genre, c.genre) << c.identifiant;
  }
  // Creation left the session open; closing it proves that deverrouiller is what sets the account
  // id again.
  session_.fermer();
  auto ouvert = deverrouiller(m(), session_, " ADMIN ", "123456");
  ASSERT_TRUE(ouvert) << ouvert.erreur();
  EXPECT_FALSE(ouvert->contains("pin_hash_hex"));
  EXPECT_EQ(session_.idCompte(), (*ouvert)["id"].get<std::string>());
  auto etat = etatSession(m(), session_);
  EXPECT_FALSE(etat->verrouille);
  EXPECT_EQ((*etat->compteCourant)["identifiant"], "Admin");
}

TEST_F(Comptes, ApresUnVerrouillageLeDemarrageDemandeLePinAvecSonTexte) {
  ASSERT_TRUE(creerProprietaire(m(), session_, "admin", "123456", kStructure));
  session_.fermer();
  auto etat = etatSession(m(), session_);
  EXPECT_TRUE(etat->verrouille);
  EXPECT_EQ(etat->raison, "Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.");
  auto compte = compteConnecte(m(), session_);
  ASSERT_TRUE(compte);
  // Being locked is not an error: the call succeeds and returns no account.
  EXPECT_FALSE(*compte);

  // A new Session stands for a restart: the account is still stored, but the PIN is asked for
  // again with the same text as after an explicit lock.
  Session nouveauProcessus;
  etat = etatSession(m(), nouveauProcessus);
  EXPECT_TRUE(etat->verrouille);
  EXPECT_EQ(etat->raison, "Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.");
}

}  // namespace
}  // namespace natavia::tests
