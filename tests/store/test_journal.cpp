#include "crypto/empreintes.h"
#include "outils.h"

namespace natavia::tests {
namespace {

class Journal : public MagasinDeTest {
 protected:
  void ajouter(int n) {
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(m().ajouterEntreeJournal("proprietaire", "MAJ_PARAMETRES", "structure", "n=" + std::to_string(i)));
    }
  }
  fiches::VerificationJournal verifier() {
    auto v = m().verifierChaineJournal();
    EXPECT_TRUE(v) << v.erreur();
    return *v;
  }
};

TEST_F(Journal, VideEstIntactPuisPremiereEntreeChaineeSur64Zeros) {
  EXPECT_TRUE(verifier().intact);
  EXPECT_EQ(verifier().total, 0u);

  auto e = m().ajouterEntreeJournal("proprietaire", "INITIALISATION", "appareil_maitre", "Clinique | Espoir");
  ASSERT_TRUE(e) << e.erreur();
  EXPECT_EQ(e->hash_precedent, std::string(64, '0'));
  EXPECT_EQ(e->horodatage, "2026-11-18T11:06:40.000Z");
  EXPECT_EQ(e->hash_courant,
            crypto::sha256Hex(std::string(64, '0') + "|2026-11-18T11:06:40.000Z|proprietaire|INITIALISATION|"
                                                     "appareil_maitre|Clinique | Espoir"));
  auto suivante = m().ajouterEntreeJournal("proprietaire", "MAJ_PARAMETRES", "structure", "x");
  ASSERT_TRUE(suivante);
  EXPECT_EQ(suivante->hash_precedent, e->hash_courant);
  EXPECT_TRUE(verifier().intact);
}

// L'ordre d'ajout tient même quand l'horloge ne l'ordonne plus.
TEST_F(Journal, HorodatagesEgauxOuHorlogeReculeeRestentIntacts) {
  ajouter(3);
  horloge_->ms -= 3600000;
  ajouter(2);
  horloge_->ms += 7200000;
  ajouter(1);
  rouvrir();
  const auto v = verifier();
  EXPECT_TRUE(v.intact);
  EXPECT_EQ(v.total, 6u);
  const auto recentes = *m().lireJournalRecent(2);
  ASSERT_EQ(recentes.size(), 2u);
  EXPECT_EQ(recentes[0].details, "n=0");  // la dernière ajoutée, malgré son horodatage
  EXPECT_EQ(recentes[1].details, "n=1");
}

TEST_F(Journal, UnChampModifieParUnTiersEstSignaleASonIndex) {
  for (const char* colonne :
       {"utilisateur", "action", "cible", "details", "hash_precedent", "hash_courant", "horodatage"}) {
    for (int k : {0, 3, 5}) {
      SCOPED_TRACE(std::string(colonne) + " à l'index " + std::to_string(k));
      DossierTemporaire dossier;
      auto ouvert = magasin::Magasin::ouvrir(dossier.chemin(), magasin::Services{horloge_, uuids_});
      ASSERT_TRUE(ouvert);
      auto& magasin = **ouvert;
      for (int i = 0; i < 6; ++i) ASSERT_TRUE(magasin.ajouterEntreeJournal("u", "A", "c", std::to_string(i)));
      ASSERT_TRUE(executerSqlBrut(dossier.chemin(), std::string("UPDATE journal SET ") + colonne + " = " + colonne +
                                                        " || 'x' WHERE seq = (SELECT seq FROM journal ORDER BY "
                                                        "seq LIMIT 1 OFFSET " +
                                                        std::to_string(k) + ");"));
      auto v = magasin.verifierChaineJournal();
      ASSERT_TRUE(v);
      EXPECT_FALSE(v->intact);
      EXPECT_EQ(v->total, 6u);
      EXPECT_EQ(v->anomalieIndex, static_cast<std::size_t>(k));
    }
  }
}

TEST_F(Journal, EntreeRetireeAuMilieuOuColonneNulleSignaleesSansPlantage) {
  ajouter(4);
  ASSERT_TRUE(executerSqlBrut(dossier_.chemin(), "DELETE FROM journal WHERE seq = 2;"));
  auto v = verifier();
  EXPECT_FALSE(v.intact);
  EXPECT_EQ(v.total, 3u);
  EXPECT_EQ(v.anomalieIndex, 1u);

  ASSERT_TRUE(executerSqlBrut(dossier_.chemin(),
                              "DROP TABLE journal;"
                              "CREATE TABLE journal (seq INTEGER PRIMARY KEY, id TEXT, horodatage TEXT, "
                              "utilisateur TEXT, action TEXT, cible TEXT, details TEXT, hash_precedent TEXT, "
                              "hash_courant TEXT);"
                              "INSERT INTO journal (seq) VALUES (1);"));
  v = verifier();
  EXPECT_FALSE(v.intact);
  EXPECT_EQ(v.anomalieIndex, 0u);
  EXPECT_TRUE(m().lireJournalRecent(10)->empty());
}

}  // namespace
}  // namespace natavia::tests
