// Révision du magasin suivie par le serveur Wi-Fi : chaque chemin qui écrit une fiche, un
// compte, l'identité, les invitations ou les tombstones l'avance et nomme ce qu'il a
// changé ; opérations reçues notées puis oubliées seulement hors de la file du serveur.
#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include "core/sauvegarde/charge.h"
#include "core/synchronisation/paquet.h"
#include "outils.h"
#include "outils/essais.h"

namespace natavia::tests {
namespace {

using json = nlohmann::json;
using natavia::essais::kTableCpn;

// Starts each test with two real records, a and b, which the conflict, packet and deletion cases
// need to find in the store.
class RevisionMagasin : public MagasinDeTest {
 protected:
  void SetUp() override {
    MagasinDeTest::SetUp();
    ASSERT_TRUE(m().enregistrerFiche(kTableCpn, {{"id", "a"}, {"patiente_nom", "A"}}, "u"));
    ASSERT_TRUE(m().enregistrerFiche(kTableCpn, {{"id", "b"}, {"patiente_nom", "B"}}, "u"));
  }

  // Flattens the changes since a revision into "table:id" names, in the order the store returns
  // them.
  std::vector<std::string> changesDepuis(std::int64_t depuis) {
    std::vector<std::string> noms;
    const auto changements = m().changementsDepuis(depuis);
    for (const auto& c : *changements) noms.push_back(c.table + ":" + c.id);
    return noms;
  }
};

TEST_F(RevisionMagasin, ChaqueCheminDEcritureAvanceLaRevision) {
  struct Cas {
    const char* nom;
    std::function<bool(magasin::Magasin&)> ecrire;
    std::vector<std::string> changes;
  };
  const json fiche = {{"id", "a"}, {"version_enregistrement", 1}, {"patiente_nom", "Distante"}};
  // The cases share one store and run in this order, each on what the previous ones left: the
  // conflict needs "a" before the deletion removes it, and the restore needs the "c" saved by the
  // first case. Moving or removing a case can break a later one.
  const Cas cas[] = {
      {"enregistrement",
       [](auto& m) {
         return m.enregistrerFiche(kTableCpn, {{"id", "c"}}, "u").ok();
       },
       {"consultations_prenatales:c"}},
      {"règlement de conflit",
       [&](auto& m) {
         // The conflict is built when the case runs, not when the array is, so "local" is the
         // record as stored at that moment.
         const json conflit = {{"table", kTableCpn},
                               {"id", "a"},
                               {"local", **m.lireDocument(kTableCpn, "a")},
                               {"distant", fiche},
                               {"source", "paquet"}};
         return m.reglerConflit(conflit, "distant", "u").ok();
       },
       {"consultations_prenatales:a"}},
      {"import CSV",
       [](auto& m) {
         return m.enregistrerFiches(kTableCpn, json::array({{{"id", "d"}}}), "u").ok();
       },
       {"consultations_prenatales:d"}},
      {"paquet",
       [](auto& m) {
         synchronisation::PaquetLu paquet;
         paquet.tables.emplace_back(kTableCpn, json::array({{{"id", "e"}, {"version_enregistrement", 1}}}));
         // The packet also deletes "b", so it must report three changes: the removed record, the
         // rewritten tombstone list and the new record "e".
         paquet.tombstones =
             json::array({{{"table", kTableCpn}, {"id", "b"}, {"deleted_at", "x"}, {"deleted_by", "y"}}});
         return m.importerPaquet(paquet, "u").ok();
       },
       {"consultations_prenatales:b", "meta:tombstones_sync", "consultations_prenatales:e"}},
      {"suppression",
       [](auto& m) { return m.supprimerFiches(kTableCpn, {"a"}, "u").ok(); },
       {"consultations_prenatales:a", "meta:tombstones_sync"}},
      {"restauration",
       [](auto& m) {
         // The payload holds "f" alone. Record "c" is stored but absent from it, so its
         // disappearance must be reported as a change just like the arrival of "f".
         const std::string charge = json{{kTableCpn, json::array({{{"id", "f"}}})}}.dump();
         return m
             .restaurerSauvegarde(
                 [&](const sauvegarde::RecepteurCharge& recepteur) {
                   // The stream is created inside the callback, so each call reads the payload
                   // from its beginning.
                   std::istringstream flux(charge);
                   return sauvegarde::parcourirCharge(flux, recepteur);
                 },
                 "u")
             .ok();
       },
       {"consultations_prenatales:c", "consultations_prenatales:f"}},
      {"compte",
       [](auto& m) {
         return m.ecrireDocument("comptes", {{"id", "c1"}}).ok();
       },
       {"comptes:c1"}},
      {"identité",
       [](auto& m) {
         return m.enregistrerStructure({{"nomOrganisme", "X"}}, "u").ok();
       },
       {"parametres:structure"}},
      {"invitations",
       [](auto& m) { return m.ecrireMeta("invitations_equipe", json::array()).ok(); },
       {"meta:invitations_equipe"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    rouvrir();
    // Read after the reopening, so the two revisions compared come from the same opening of the
    // store.
    const auto avant = *m().revision();
    ASSERT_TRUE(c.ecrire(m()));
    EXPECT_GT(*m().revision(), avant);
    const auto changes = changesDepuis(avant);
    // Checks that the expected names are present, not that they are alone: a write may report
    // more, as the restore can for other records it replaces.
    for (const auto& attendu : c.changes)
      EXPECT_NE(std::find(changes.begin(), changes.end(), attendu), changes.end()) << attendu;
    // Chaque entité n'y figure qu'une fois, à sa dernière écriture.
    EXPECT_EQ(std::set<std::string>(changes.begin(), changes.end()).size(), changes.size());
    // Rien de plus tard que la révision lue.
    EXPECT_TRUE(changesDepuis(*m().revision()).empty());
  }
  // Les exemples chargés puis effacés ont tous changé (dix fiches, même sans tombstone).
  rouvrir();
  const auto avant = *m().revision();
  ASSERT_TRUE(m().genererExemples("u"));
  ASSERT_TRUE(m().effacerExemples("u"));
  // Each example is written twice, once when created and once when erased, yet counts once: 10
  // names, not 20.
  EXPECT_EQ(changesDepuis(avant).size(), 10u);
}

TEST_F(RevisionMagasin, LectureEtPreferencesNAvancentPas) {
  const auto avant = *m().revision();
  ASSERT_TRUE(m().lireTable(kTableCpn));
  ASSERT_TRUE(m().ecrirePreference("orvane-theme", "sombre"));
  // Not all meta keys are followed: this one leaves the revision alone, whereas invitations_equipe
  // and tombstones_sync advance it.
  ASSERT_TRUE(m().ecrireMeta("autre_cle", json::object()));
  ASSERT_TRUE(m().ajouterEntreeJournal("u", "ACTION", "cible", "details"));
  EXPECT_EQ(*m().revision(), avant);
}

TEST_F(RevisionMagasin, OperationsRecuesOublieesHorsDeLaFileSeulement) {
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(m().noterOperationAppliquee("op-" + std::to_string(i)));
  // Noting op-3 again does not make it recent either: it is still forgotten below, although it was
  // the last one noted.
  ASSERT_TRUE(m().noterOperationAppliquee("op-3"));  // noter deux fois ne change rien
  // The list names the operations still queued, which are kept whatever their age, and 4 is how
  // many of the latest are kept besides. Of op-0 to op-9, that leaves op-6 to op-9 plus op-1.
  ASSERT_TRUE(m().oublierOperationsAppliquees(json::array({"op-1"}), 4));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(*m().operationAppliquee("op-" + std::to_string(i)), i == 1 || i >= 6) << i;
  // Les plus récentes, de la plus ancienne à la plus récente : ce que l'instantané du serveur Wi-Fi emporte.
  EXPECT_EQ(*m().operationsAppliqueesRecentes(3), (std::vector<std::string>{"op-7", "op-8", "op-9"}));
}

}  // namespace
}  // namespace natavia::tests
