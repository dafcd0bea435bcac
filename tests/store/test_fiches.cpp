/*
 * Follows records through creation, edit, replay, training mode, deletion and the loading and
 * clearing of examples. enregistrerFiche and supprimerFiches touch the record table, the
 * tombstones and the journal as one unit, so the tests look at several of these after a call, and
 * a failure in one must undo the others. Training records are stored in the same tables but stay
 * out of the journal and the counts. Timestamps can be compared exactly because the fixture's
 * clock moves only when a test changes horloge_->ms.
 */
#include "outils.h"
#include "outils/essais.h"

namespace natavia::tests {
namespace {

using json = nlohmann::json;
using natavia::essais::kTableCpn;

class Fiches : public MagasinDeTest {};

TEST_F(Fiches, CreationPuisModificationPuisRejeu) {
  auto creee = m().enregistrerFiche(kTableCpn, {{"patiente_nom", "Mbemba"}}, "proprietaire");
  ASSERT_TRUE(creee) << creee.erreur();
  const std::string id = (*creee)["id"];
  // No id was given, so the store assigns one: 36 characters is the length of a UUID written with
  // its hyphens.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ((*creee)["version_enregistrement"], 1);
  EXPECT_EQ((*creee)["cree_le"], (*creee)["modifie_le"]);
  EXPECT_EQ((*creee)["est_formation"], false);

  // Without this minute the edit would carry the same timestamp as the creation and the modifie_le
  // comparison below would fail.
  horloge_->ms += 60000;
  // Only rang_cpn is sent: the store merges it into the existing record, so patiente_nom survives
  // while the version goes from 1 to 2.
  auto modifiee = m().enregistrerFiche(kTableCpn, {{"id", id}, {"rang_cpn", 2}}, "sage_femme");
  ASSERT_TRUE(modifiee) << modifiee.erreur();
  EXPECT_EQ((*modifiee)["version_enregistrement"], 2);
  EXPECT_EQ((*modifiee)["cree_le"], (*creee)["cree_le"]);
  EXPECT_NE((*modifiee)["modifie_le"], (*creee)["modifie_le"]);
  EXPECT_EQ((*modifiee)["patiente_nom"], "Mbemba");

  // Même op_uuid : la fiche stockée revient telle quelle, sans entrée de journal.
  auto rejouee =
      m().enregistrerFiche(kTableCpn, {{"id", id}, {"op_uuid", (*modifiee)["op_uuid"]}, {"rang_cpn", 9}}, "sage_femme");
  ASSERT_TRUE(rejouee);
  // The value 9 for rang_cpn is dropped and the version stays at 2.
  EXPECT_EQ(*rejouee, *modifiee);

  const auto entrees = journal();
  // Three calls but two entries, since the replay adds none.
  ASSERT_EQ(entrees.size(), 2u);
  EXPECT_EQ(entrees[0].action, "CREATION");
  EXPECT_EQ(entrees[0].utilisateur, "proprietaire");
  EXPECT_EQ(entrees[0].cible, kTableCpn + ":" + id);
  EXPECT_EQ(entrees[0].details, "version=1");
  EXPECT_EQ(entrees[1].action, "MODIFICATION");
  EXPECT_EQ(entrees[1].utilisateur, "sage_femme");
  EXPECT_EQ(entrees[1].details, "version=2");
  auto stockee = m().lireDocument(kTableCpn, id);
  // The first condition says the read succeeded, the second that the document exists.
  ASSERT_TRUE(stockee && *stockee);
  EXPECT_EQ(**stockee, *modifiee);
}

TEST_F(Fiches, FormationSansJournalNiTombstoneTouchee) {
  // Deleting an id that was never stored still leaves a tombstone and a journal entry, which gives
  // the training record something to leave alone.
  ASSERT_TRUE(m().supprimerFiches(kTableCpn, {"x"}, "proprietaire"));
  const auto avant = m().lireTombstones();
  // The last argument turns training on. Saved as a real record, the same id would lose its
  // tombstone.
  auto fiche = m().enregistrerFiche(kTableCpn, {{"id", "x"}}, "proprietaire", true);
  ASSERT_TRUE(fiche);
  EXPECT_EQ((*fiche)["est_formation"], true);
  EXPECT_EQ(journal().size(), 1u);  // seulement la suppression
  EXPECT_EQ(*m().lireTombstones(), *avant);
}

// Une fiche réelle modifiée en formation échapperait au journal et aux comptes ;
// une fiche de formation passée en réelle entrerait dans les registres sans création.
TEST_F(Fiches, FormationEtReelNeSeMelangentPas) {
  auto reelle = m().enregistrerFiche(kTableCpn, {{"patiente_nom", "Mbemba"}}, "proprietaire");
  auto exercice = m().enregistrerFiche(kTableCpn, {{"patiente_nom", "Exercice"}}, "proprietaire", true);
  ASSERT_TRUE(reelle && exercice);
  struct Cas {
    json cible;
    bool formation;
    const char* message;
  };
  const Cas cas[] = {
      {*reelle, true, "Enregistrement refusé : une fiche réelle ne peut pas être modifiée en mode formation."},
      {*exercice, false, "Enregistrement refusé : une fiche de formation ne peut pas devenir une fiche réelle."},
  };
  for (const Cas& c : cas) {
    auto r = m().enregistrerFiche(kTableCpn, {{"id", c.cible["id"]}, {"patiente_nom", "Changée"}}, "proprietaire",
                                  c.formation);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.erreur(), c.message);
    // The whole record is compared, so a refused save may not change even its version or dates.
    EXPECT_EQ(**m().lireDocument(kTableCpn, c.cible["id"]), c.cible);
  }
  // The single entry is the creation of the real record; the training record and the two refusals
  // add nothing.
  EXPECT_EQ(journal().size(), 1u);
  EXPECT_EQ((*m().compterFiches())["module1"], 1);
}

TEST_F(Fiches, RecreerUnIdSupprimeRetireSaTombstone) {
  ASSERT_TRUE(m().supprimerFiches(kTableCpn, {"a", "b"}, "proprietaire"));
  ASSERT_TRUE(m().supprimerFiches("registre_accouchements", {"a"}, "proprietaire"));
  ASSERT_TRUE(m().enregistrerFiche(kTableCpn, {{"id", "a"}}, "proprietaire"));
  const auto tombstones = *m().lireTombstones();
  // Tombstones are matched on table and id together. Three were written, and recreating "a" in one
  // table removes that one only, so the "a" of registre_accouchements remains.
  ASSERT_EQ(tombstones.size(), 2u);
  EXPECT_EQ(tombstones[0]["id"], "b");
  EXPECT_EQ(tombstones[1]["table"], "registre_accouchements");
}

TEST_F(Fiches, SuppressionGroupee) {
  ASSERT_TRUE(m().enregistrerFiche(kTableCpn, {{"id", "a"}}, "proprietaire"));
  ASSERT_TRUE(m().enregistrerFiche(kTableCpn, {{"id", "b"}}, "proprietaire"));
  const auto journalAvant = journal().size();

  // An empty list succeeds with 0 and writes neither a journal entry nor a tombstone.
  auto aucune = m().supprimerFiches(kTableCpn, {}, "proprietaire");
  ASSERT_TRUE(aucune);
  EXPECT_EQ(*aucune, 0u);
  EXPECT_EQ(journal().size(), journalAvant);
  EXPECT_EQ(*m().lireTombstones(), json::array());

  auto nombre = m().supprimerFiches(kTableCpn, {"a", "b", "absente"}, "gestion");
  ASSERT_TRUE(nombre) << nombre.erreur();
  // The count is the number of ids asked for, not of rows removed: "absente" was never stored, yet
  // it counts and gets its own tombstone.
  EXPECT_EQ(*nombre, 3u);
  EXPECT_EQ(m().lireTable(kTableCpn)->size(), 0u);
  const auto tombstones = *m().lireTombstones();
  ASSERT_EQ(tombstones.size(), 3u);
  EXPECT_EQ(tombstones[2], (json{{"table", kTableCpn},
                                 {"id", "absente"},
                                 {"deleted_at", "2026-11-18T11:06:40.000Z"},
                                 {"deleted_by", "gestion"}}));
  const auto derniere = journal().back();
  EXPECT_EQ(derniere.action, "SUPPRESSION_GROUPEE");
  EXPECT_EQ(derniere.cible, kTableCpn);
  EXPECT_EQ(derniere.details, "nb=3");
}

TEST_F(Fiches, SupprimerDeuxFoisLeMemeIdGardeSaPlaceAvecLaDateLaPlusRecente) {
  ASSERT_TRUE(m().supprimerFiches(kTableCpn, {"a"}, "p"));
  ASSERT_TRUE(m().supprimerFiches(kTableCpn, {"b"}, "p"));
  horloge_->ms += 1000;
  ASSERT_TRUE(m().supprimerFiches(kTableCpn, {"a"}, "p"));
  const auto tombstones = *m().lireTombstones();
  // Deleting "a" again updates its entry in place instead of adding a third: it stays ahead of
  // "b", and its date moves from 40.000 to 41.000 seconds.
  ASSERT_EQ(tombstones.size(), 2u);
  EXPECT_EQ(tombstones[0]["id"], "a");
  EXPECT_EQ(tombstones[0]["deleted_at"], "2026-11-18T11:06:41.000Z");
}

TEST_F(Fiches, Apres2001SuppressionsLaPremiereTombstoneADisparu) {
  std::vector<std::string> ids;
  // One more id than the list keeps: with 2001 deletions and a limit of 2000, the oldest entry,
  // id-0, drops off the front.
  for (int i = 0; i < 2001; ++i) ids.push_back("id-" + std::to_string(i));
  ASSERT_TRUE(m().supprimerFiches(kTableCpn, ids, "p"));
  const auto tombstones = *m().lireTombstones();
  ASSERT_EQ(tombstones.size(), 2000u);
  EXPECT_EQ(tombstones.front()["id"], "id-1");
}

TEST_F(Fiches, TableInconnueOuFicheMalFormeeRefuseesSansEffet) {
  // The first three names are internal to the store and do not hold records, so they are refused
  // with the same "inconnue" message as a name that does not exist.
  for (const std::string table : {"journal", "comptes", "meta", "x\"; DROP TABLE journal; --"}) {
    auto r = m().enregistrerFiche(table, {{"id", "a"}}, "p");
    EXPECT_FALSE(r);
    EXPECT_NE(r.erreur().find("inconnue"), std::string::npos) << r.erreur();
    EXPECT_FALSE(m().supprimerFiches(table, {"a"}, "p"));
  }
  EXPECT_FALSE(m().enregistrerFiche(kTableCpn, json::array(), "p"));
  EXPECT_TRUE(journal().empty());
}

TEST_F(Fiches, ExemplesCreesUneSeuleFoisPuisEffacesSansTombstone) {
  auto crees = m().genererExemples("proprietaire");
  ASSERT_TRUE(crees) << crees.erreur();
  // Two examples for each of the five modules.
  EXPECT_EQ(*crees, 10u);
  for (const char* id : {"ex-module1-1", "ex-module1-2", "ex-module5-2"}) {
    // Index 9 is the digit right after "ex-module", so '1' selects the prenatal table and '5' the
    // cash table.
    EXPECT_TRUE(m().lireDocument(id[9] == '1' ? "consultations_prenatales" : "caisse_maternite", id)->has_value());
  }
  const auto module1 = m().lireTable(kTableCpn);
  ASSERT_TRUE(module1);
  for (const auto& fiche : *module1) EXPECT_EQ(fiche["reste_a_payer"], 0);
  // The second call creates nothing but is still journalled, with nb=0.
  EXPECT_EQ(*m().genererExemples("proprietaire"), 0u);
  auto entrees = journal();
  ASSERT_EQ(entrees.size(), 2u);
  EXPECT_EQ(entrees[1].action, "GENERATION_EXEMPLES");
  EXPECT_EQ(entrees[1].cible, "tous_modules");
  EXPECT_EQ(entrees[1].details, "nb=0");

  ASSERT_TRUE(m().enregistrerFiche(kTableCpn, {{"id", "reelle"}, {"est_exemple", false}}, "proprietaire"));
  auto compteurs = m().compterFiches();
  ASSERT_TRUE(compteurs);
  // Examples are counted like real records: module1 has its two examples plus "reelle".
  EXPECT_EQ(*compteurs, (json{{"module1", 3}, {"module2", 2}, {"module3", 2}, {"module4", 2}, {"module5", 2}}));

  auto effaces = m().effacerExemples("proprietaire");
  ASSERT_TRUE(effaces);
  EXPECT_EQ(*effaces, 10u);
  // Only "reelle" is left, because its est_exemple is false. Unlike supprimerFiches, clearing
  // examples writes no tombstones.
  EXPECT_EQ(m().lireTable(kTableCpn)->size(), 1u);
  EXPECT_EQ(*m().lireTombstones(), json::array());
  EXPECT_EQ(journal().back().action, "EFFACEMENT_EXEMPLES");
  EXPECT_EQ(journal().back().details, "nb=10");
  EXPECT_EQ(*m().genererExemples("proprietaire"), 10u);  // effacés, ils se rechargent
}

TEST_F(Fiches, LesFichesDeFormationNeSontPasCompteesEtLesDonneesSurviventAUneReouverture) {
  ASSERT_TRUE(m().enregistrerFiche(kTableCpn, {{"id", "f"}}, "p", true));
  ASSERT_TRUE(m().enregistrerFiche(kTableCpn, {{"id", "r"}}, "p"));
  rouvrir();
  EXPECT_EQ((*m().compterFiches())["module1"], 1);
  // Reading the table returns the training record as well; only the count leaves it out.
  EXPECT_EQ(m().lireTable(kTableCpn)->size(), 2u);
}

// Le journal refuse toute insertion : l'enregistrement entier doit être annulé.
TEST_F(Fiches, EchecDuJournalAnnuleFicheEtTombstones) {
  // This must come before the trigger, since a deletion writes to the journal. It leaves a
  // tombstone for "a" that the failed save below would otherwise have removed, so the final count
  // of 1 shows that removal was undone.
  ASSERT_TRUE(m().supprimerFiches(kTableCpn, {"a"}, "p"));
  ASSERT_TRUE(executerSqlBrut(
      dossier_.chemin(), "CREATE TRIGGER refus BEFORE INSERT ON journal BEGIN SELECT RAISE(ABORT, 'plein'); END;"));
  auto r = m().enregistrerFiche(kTableCpn, {{"id", "a"}}, "p");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.erreur(), "Erreur du stockage local.");
  // The user reads a general message, while the trigger's own text is kept in the cause.
  EXPECT_NE(r.echec().cause.find("plein"), std::string::npos) << r.echec().cause;
  EXPECT_FALSE(m().lireDocument(kTableCpn, "a")->has_value());
  EXPECT_EQ(m().lireTombstones()->size(), 1u);

  ASSERT_TRUE(m().enregistrerFiche(kTableCpn, {{"id", "b"}}, "p", true));  // formation : pas de journal
  ASSERT_FALSE(m().supprimerFiches(kTableCpn, {"b"}, "p"));
  // The deletion cannot be journalled, so the record comes back and no second tombstone appears.
  EXPECT_TRUE(m().lireDocument(kTableCpn, "b")->has_value());
  EXPECT_EQ(m().lireTombstones()->size(), 1u);
}

TEST_F(Fiches, PreferencesEtLignesACle) {
  ASSERT_TRUE(m().ecrirePreference("orvane-theme", "sombre"));
  ASSERT_TRUE(m().ecrirePreference("orvane-x", "1"));
  // Writing nullopt removes the preference, so only the theme is left.
  ASSERT_TRUE(m().ecrirePreference("orvane-x", std::nullopt));
  EXPECT_EQ(*m().lirePreferences(), (std::map<std::string, std::string>{{"orvane-theme", "sombre"}}));

  ASSERT_TRUE(m().ecrireMeta("invitations_equipe", json::array({1})));
  EXPECT_EQ(**m().lireMeta("invitations_equipe"), json::array({1}));
  EXPECT_FALSE(m().lireParametre("structure")->has_value());
}

}  // namespace
}  // namespace natavia::tests
