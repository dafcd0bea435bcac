/*
 * Checks the journal's hash chain and the kept head, which records how many entries there should
 * be and the last hash. Each entry carries the hash of the one before, so a change or a gap in the
 * middle shows in the chain itself. A cut at the end does not, and needs the head. The tests add
 * entries through the store, alter the database with raw SQL, then ask for a verification and
 * compare the index, the counts and the message.
 */
#include "crypto/empreintes.h"
#include "outils.h"

namespace natavia::tests {
namespace {

class Journal : public MagasinDeTest {
 protected:
  // Details restart at "n=0" on each call, which is how the tests tell one batch from another.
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
  // The hash covers the previous hash and the five fields, joined by '|'. The '|' inside the
  // details goes in as it stands, without escaping.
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
  // Three entries at the start time, two an hour earlier, then one an hour later than the start.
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
  // By timestamp, second place would go to an entry of the first batch. Here it goes to the last
  // of the two written with the clock set back, so the order is that of insertion.
  EXPECT_EQ(recentes[1].details, "n=1");
}

TEST_F(Journal, UnChampModifieParUnTiersEstSignaleASonIndex) {
  for (const char* colonne :
       {"utilisateur", "action", "cible", "details", "hash_precedent", "hash_courant", "horodatage"}) {
    // First, middle and last of six entries. The last has no successor to contradict it, so its
    // own hash must be recomputed for the change to show.
    for (int k : {0, 3, 5}) {
      SCOPED_TRACE(std::string(colonne) + " à l'index " + std::to_string(k));
      DossierTemporaire dossier;
      auto ouvert = magasin::Magasin::ouvrir(dossier.chemin(), magasin::Services{horloge_, uuids_});
      ASSERT_TRUE(ouvert);
      auto& magasin = **ouvert;
      for (int i = 0; i < 6; ++i) ASSERT_TRUE(magasin.ajouterEntreeJournal("u", "A", "c", std::to_string(i)));
      // Appending 'x' to one column is enough. The subquery turns the zero-based index into a seq,
      // so k = 3 alters the fourth entry.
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
  // Entries 1, 3 and 4 remain. The one now at index 1 still names the hash of the removed entry,
  // so the break is reported there.
  EXPECT_EQ(v.anomalieIndex, 1u);

  // The table is rebuilt without constraints so that a row with every text column NULL can be
  // inserted.
  ASSERT_TRUE(executerSqlBrut(dossier_.chemin(),
                              "DROP TABLE journal;"
                              "CREATE TABLE journal (seq INTEGER PRIMARY KEY, id TEXT, horodatage TEXT, "
                              "utilisateur TEXT, action TEXT, cible TEXT, details TEXT, hash_precedent TEXT, "
                              "hash_courant TEXT);"
                              "INSERT INTO journal (seq) VALUES (1);"));
  v = verifier();
  EXPECT_FALSE(v.intact);
  EXPECT_EQ(v.anomalieIndex, 0u);
  // The row of NULLs is left out of the recent entries instead of making the read fail.
  EXPECT_TRUE(m().lireJournalRecent(10)->empty());
}

// Keeps the helpers of Journal and groups the tests about the head under their own name.
class TeteDuJournal : public Journal {};

// Des entrées retirées à la fin laissent une chaîne valide : seule la tête gardée les voit,
// et elle les voit encore après les ajouts suivants.
TEST_F(TeteDuJournal, EntreesRetireesALaFinSignaleesParLeCompte) {
  struct Cas {
    const char* nom;
    const char* sql;
    int ajoutsEnsuite;
    std::size_t total;
    std::size_t attendues;
  };
  // The last two numbers are the entries found and those expected. In the second case the head
  // goes from 5 to 6 with the new entry while the table goes from 4 to 5, so the gap of one
  // remains.
  const Cas cas[] = {
      {"dernière entrée", "DELETE FROM journal WHERE seq = (SELECT MAX(seq) FROM journal);", 0, 4, 5},
      {"dernière puis un ajout", "DELETE FROM journal WHERE seq = (SELECT MAX(seq) FROM journal);", 1, 5, 6},
      {"tout le journal", "DELETE FROM journal;", 0, 0, 5},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    DossierTemporaire dossier;
    auto ouvert = magasin::Magasin::ouvrir(dossier.chemin(), magasin::Services{horloge_, uuids_});
    ASSERT_TRUE(ouvert);
    auto& magasin = **ouvert;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(magasin.ajouterEntreeJournal("u", "A", "c", std::to_string(i)));
    ASSERT_TRUE(executerSqlBrut(dossier.chemin(), c.sql));
    for (int i = 0; i < c.ajoutsEnsuite; ++i) ASSERT_TRUE(magasin.ajouterEntreeJournal("u", "A", "c", "après"));
    auto v = magasin.verifierChaineJournal();
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->intact);
    EXPECT_EQ(v->total, c.total);
    EXPECT_EQ(v->attendues, c.attendues);
    // La dernière entrée présente est nommée, quand il en reste une.
    const std::string derniere = c.total > 0 ? " (dernière entrée présente : 2026-11-18 11:06:40 par u : A)" : "";
    EXPECT_EQ(fiches::messageVerification(*v), "Anomalie : le journal compte " + std::to_string(c.total) +
                                                   " entrées, " + std::to_string(c.attendues) + " attendues" +
                                                   derniere + ".");
  }
}

TEST_F(TeteDuJournal, SuitChaqueAjoutEtSeControleContreUneTeteReleveePlusTot) {
  ajouter(3);
  // This reading is a copy taken at three entries, used below as a reference held outside the
  // store.
  const auto releveeA3 = *m().teteJournal();
  EXPECT_EQ(releveeA3.total, 3u);
  EXPECT_EQ(releveeA3.hash, journal().back().hash_courant);
  ajouter(2);
  EXPECT_EQ(m().teteJournal()->total, 5u);

  // Le journal a grandi depuis le relevé : il le prolonge, c'est intact.
  EXPECT_TRUE(m().verifierChaineJournal(releveeA3)->intact);
  // Une autre empreinte à la même place : l'entrée 2 n'est plus celle du relevé.
  auto autre = releveeA3;
  autre.hash = std::string(64, 'a');
  auto v = *m().verifierChaineJournal(autre);
  EXPECT_FALSE(v.intact);
  // A reading of 3 entries is compared with the hash at index 2, the third entry.
  EXPECT_EQ(v.anomalieIndex, 2u);
  // Un relevé plus long que le journal : des entrées manquent, même si la tête gardée a été refaite.
  fiches::TeteJournal plusLongue{7, journal().back().hash_courant};
  // With the kept head deleted, the expected count of 7 can only come from the reading passed in.
  ASSERT_TRUE(executerSqlBrut(dossier_.chemin(), "DELETE FROM meta WHERE cle = 'tete_journal';"));
  v = *m().verifierChaineJournal(plusLongue);
  EXPECT_FALSE(v.intact);
  EXPECT_EQ(v.attendues, 7u);
}

// La fin du journal retirée avec sa tête, ou une tête abîmée : une anomalie, encore après un
// redémarrage et un ajout ; la tête n'est jamais refaite d'après le journal raccourci.
TEST_F(TeteDuJournal, FinRetireeAvecLaTeteOuTeteAbimeeSignaleesMemeApresRedemarrage) {
  // Three ways to lose the head: no row, text that is not JSON, and JSON whose total is a string
  // instead of a number.
  const char* cas[] = {
      "DELETE FROM meta WHERE cle = 'tete_journal';",
      "UPDATE meta SET valeur = 'n''importe quoi' WHERE cle = 'tete_journal';",
      "UPDATE meta SET valeur = '{\"total\":\"3\",\"hash\":\"x\"}' WHERE cle = 'tete_journal';",
  };
  for (const char* sqlTete : cas) {
    SCOPED_TRACE(sqlTete);
    DossierTemporaire dossier;
    const auto ouvrir = [&] { return magasin::Magasin::ouvrir(dossier.chemin(), magasin::Services{horloge_, uuids_}); };
    {
      // The store is closed at the end of this block, before the raw SQL runs, so each later
      // opening acts as a restart.
      auto ouvert = ouvrir();
      ASSERT_TRUE(ouvert);
      for (int i = 0; i < 5; ++i)
        ASSERT_TRUE((*ouvert)->ajouterEntreeJournal("awa", "CREATION", "c", std::to_string(i)));
    }
    // Three of the five entries remain and still form a valid chain, so only the state of the head
    // can raise the anomaly.
    ASSERT_TRUE(executerSqlBrut(dossier.chemin(), std::string("DELETE FROM journal WHERE seq > 3;") + sqlTete));
    for (int redemarrage = 0; redemarrage < 2; ++redemarrage) {
      auto ouvert = ouvrir();
      ASSERT_TRUE(ouvert);
      auto& magasin = **ouvert;
      auto v = magasin.verifierChaineJournal();
      ASSERT_TRUE(v);
      EXPECT_FALSE(v->intact);
      EXPECT_TRUE(v->teteIllisible);
      // The index is that of the last entry present: 2 with three entries, then 3 after the one
      // added in the first pass.
      EXPECT_EQ(v->anomalieIndex, 2u + redemarrage);
      ASSERT_TRUE(v->entree);
      EXPECT_EQ(fiches::messageVerification(*v),
                "Anomalie : tête du journal absente ou illisible, la fin du journal ne peut plus être contrôlée "
                "(dernière entrée : 2026-11-18 11:06:40 par awa : CREATION).");
      EXPECT_FALSE(*magasin.teteGardee());
      // Un ajout continue la chaîne sans refaire la tête.
      ASSERT_TRUE(magasin.ajouterEntreeJournal("awa", "CREATION", "c", "après"));
      EXPECT_FALSE(*magasin.teteGardee());
    }
  }
}

TEST_F(TeteDuJournal, OuvertureEnLectureNeCreeNiNEcritRien) {
  DossierTemporaire vide;
  // Opening for reading fails on a missing folder instead of creating it, as the check below
  // confirms.
  auto absente = magasin::Magasin::ouvrirEnLecture(vide.chemin() / "rien");
  EXPECT_FALSE(absente);
  EXPECT_FALSE(std::filesystem::exists(vide.chemin() / "rien"));

  ajouter(2);
  // The fixture's own store is still open on this folder, so reading takes place beside it.
  auto lecture = magasin::Magasin::ouvrirEnLecture(dossier_.chemin());
  ASSERT_TRUE(lecture) << lecture.erreur();
  auto v = (*lecture)->verifierChaineJournal();
  ASSERT_TRUE(v) << v.erreur();
  EXPECT_TRUE(v->intact);
  EXPECT_EQ(v->total, 2u);
  EXPECT_FALSE((*lecture)->ajouterEntreeJournal("u", "A", "c", "d"));
  // Counted through the fixture's store: the refused addition left the journal at 2 entries.
  EXPECT_EQ(verifier().total, 2u);
}

}  // namespace
}  // namespace natavia::tests
