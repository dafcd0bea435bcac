/*
 * Checks how team accounts and their invitations reach the store, starting from a store that holds
 * one owner account. The tests create, revoke, reactivate and invite collaborators, then read back
 * documents, invitations and journal to see that they agree. Time comes from a clock moved by
 * hand, so an invitation can expire without waiting. The last test reads the same data through the
 * snapshot built for the server.
 */
#include "crypto/derivation.h"
#include "outils.h"
#include "store/comptes/comptes.h"
#include "store/equipe/equipe.h"

namespace natavia::tests {
namespace {

using json = nlohmann::json;
using namespace natavia::equipe_magasin;

class Equipe : public MagasinDeTest {
 protected:
  void SetUp() override {
    // GoogleTest calls only this override, so the parent's set-up must be called here, before the
    // first use of m().
    MagasinDeTest::SetUp();
    comptes::Session session;
    // This owner counts in the later size checks: with one collaborator, "comptes" holds 2
    // documents.
    ASSERT_TRUE(comptes::creerProprietaire(m(), session, "Maman", "123456", {{"nomOrganisme", "Espoir"}}));
  }
  json creer(const char* identifiant, const char* role = "operateur") {
    // The phone is padded with spaces and the address ends in a slash, so the creation test can
    // see the spaces trimmed and a single slash kept in the link.
    auto r = creerCollaborateur(m(), {"Awa Diallo", identifiant, "secret1", "112233", role, " +242 06 "},
                                "http://192.168.1.20:47820/", "maman");
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded here
    // and a null json is returned.
    EXPECT_TRUE(r) << r.erreur();
    return r ? *r : json();
  }
  std::vector<std::string> actions() {
    std::vector<std::string> a;
    for (const auto& e : journal()) a.push_back(e.action);
    return a;
  }
};

TEST_F(Equipe, CreationDuCompteDeLInvitationEtDuJournalEnsemble) {
  const json r = creer(" Awa ");
  EXPECT_EQ(r["compte"]["identifiant"], "awa");
  EXPECT_FALSE(r["compte"].contains("pin_hash_hex"));
  const std::string code = r["invitation"]["code"];
  EXPECT_EQ(r["message"],
            "Collaborateur créé (premier accès protégé). Invitation " + code + " valable 15 minutes prête.");
  EXPECT_EQ(r["invitation"]["lien_local"], "http://192.168.1.20:47820/rejoindre-equipe?invite=" + code);

  const auto stocke = *m().lireDocument("comptes", r["compte"]["id"]);
  ASSERT_TRUE(stocke);
  EXPECT_EQ((*stocke)["premier_acces"], true);
  EXPECT_EQ((*stocke)["telephone_whatsapp"], "+242 06");
  const std::string sel = (*stocke)["sel_hex"];
  // One salt serves both hashes: deriving the clear PIN and password again with the stored sel_hex
  // must give the stored values.
  EXPECT_EQ((*stocke)["pin_hash_hex"], *crypto::deriverEmpreinte("112233", sel));
  EXPECT_EQ((*stocke)["mot_de_passe_hash_hex"], *crypto::deriverEmpreinte("secret1", sel));
  EXPECT_EQ(*lireInvitations(m()), json::array({r["invitation"]}));
  const auto dernier = journal().back();
  EXPECT_EQ(dernier.action, "AJOUT_COLLABORATEUR");
  EXPECT_EQ(dernier.utilisateur, "maman");
  EXPECT_EQ(dernier.cible, "awa");
  EXPECT_EQ(dernier.details, "operateur");

  // "AWA" collides with the stored "awa" because case is ignored. The refusal adds nothing, so the
  // table keeps its 2 accounts.
  auto double_ = creerCollaborateur(m(), {"Autre", "AWA", "secret1", "112233", "lecteur", ""}, "http://h", "maman");
  ASSERT_FALSE(double_);
  EXPECT_EQ(double_.erreur(), "Cet identifiant existe déjà sur cet appareil.");
  EXPECT_EQ(double_.echec().genre, Genre::Conflit);
  EXPECT_EQ(m().lireTable("comptes")->size(), 2u);
}

TEST_F(Equipe, RienNEstEcritSiLeJournalEchoue) {
  ASSERT_TRUE(executerSqlBrut(
      dossier_.chemin(), "CREATE TRIGGER refus BEFORE INSERT ON journal BEGIN SELECT RAISE(ABORT, 'plein'); END;"));
  rouvrir();
  EXPECT_FALSE(creerCollaborateur(m(), {"Awa", "awa", "secret1", "112233", "operateur", ""}, "http://h", "maman"));
  // Only the owner is left: the account and its invitation are undone together with the refused
  // journal entry.
  EXPECT_EQ(m().lireTable("comptes")->size(), 1u);
  EXPECT_EQ(*lireInvitations(m()), json::array());
}

TEST_F(Equipe, RevocationReactivationEtProprietaireIntouchable) {
  const std::string id = creer("awa")["compte"]["id"];
  auto r = basculerCollaborateur(m(), id, "maman");
  ASSERT_TRUE(r);
  EXPECT_EQ((*r)["message"], "Accès de awa révoqué immédiatement.");
  EXPECT_EQ((*m().lireDocument("comptes", id))->at("actif"), false);
  EXPECT_FALSE(inviterCollaborateur(m(), id, "http://h"));
  r = basculerCollaborateur(m(), id, "maman");
  EXPECT_EQ((*r)["message"], "Compte awa réactivé.");
  const std::string idProprietaire = (*m().lireTable("comptes"))[0]["id"];
  // Toggling the owner succeeds with an empty message and changes nothing.
  EXPECT_EQ((*basculerCollaborateur(m(), idProprietaire, "maman"))["message"], "");
  EXPECT_EQ((*m().lireDocument("comptes", idProprietaire))->at("actif"), true);
  // The two entries are adjacent and last, so neither the refused invitation nor the call on the
  // owner was journaled.
  const auto a = actions();
  EXPECT_EQ(std::vector<std::string>(a.end() - 2, a.end()),
            (std::vector<std::string>{"REVOCATION_COLLAB", "REACTIVATION_COLLAB"}));
}

TEST_F(Equipe, InvitationsValideesPuisExpirees) {
  const json premiere = creer("awa");
  const std::string id = premiere["compte"]["id"];
  horloge_->ms += 1000;
  const json seconde = *inviterCollaborateur(m(), id, "http://h");
  EXPECT_EQ(seconde["message"], "Nouvelle invitation 15 minutes générée pour Awa Diallo : code " +
                                    seconde["invitation"]["code"].get<std::string>() + ".");
  EXPECT_EQ(seconde["invitations"].size(), 2u);
  const std::string code = seconde["invitation"]["code"];
  auto v = validerInvitation(m(), " " + code + " ");
  ASSERT_TRUE(v) << v.erreur();
  EXPECT_EQ(journal().back().action, "INVITATION_VALIDEE");
  EXPECT_EQ(journal().back().utilisateur, "awa");
  EXPECT_EQ(journal().back().cible, code);
  EXPECT_EQ(journal().back().details, "15min_ok");
  EXPECT_EQ(validerInvitation(m(), code).erreur(), "Cette invitation a déjà été utilisée.");
  // The first invitation is now 1 + 901 = 902 seconds old, past its 900.
  horloge_->ms += 15 * 60 * 1000 + 1000;
  const std::string ancien = premiere["invitation"]["code"];
  // Two generated codes may be equal, and that code is already used, so expiry is checked only
  // when they differ.
  if (ancien != code) {
    EXPECT_EQ(validerInvitation(m(), ancien).erreur(),
              "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.");
  }
}

TEST_F(Equipe, InstantanePourLeServeur) {
  creer("awa");
  json fiche = {{"id", "r1"}, {"nom_mere", "Mère"}};
  ASSERT_TRUE(m().enregistrerFiche("registre_accouchements", fiche, "maman"));
  // Saved as a training record, "f1" must stay out of the snapshot, which holds 1 record for this
  // table.
  ASSERT_TRUE(m().enregistrerFiche("registre_accouchements", {{"id", "f1"}}, "maman", true));
  const json s = *construireInstantane(m());
  EXPECT_EQ(s["comptes"].size(), 2u);
  // Unlike the account returned on creation, the snapshot keeps the PIN hash.
  EXPECT_TRUE(s["comptes"][1].contains("pin_hash_hex"));
  EXPECT_EQ(s["invitations"].size(), 1u);
  EXPECT_EQ(s["tables"]["registre_accouchements"].size(), 1u);
  EXPECT_EQ(s["tables"].size(), 5u);
  EXPECT_EQ(s["structure"]["nomOrganisme"], "Espoir");
  EXPECT_EQ(s["identifiant_paquet"], "com.orvane.natavia");
}

}  // namespace
}  // namespace natavia::tests
