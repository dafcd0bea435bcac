/*
 * Drives the server's in-memory copy, EtatServeur, through the writes a device sends and the
 * answers the main device's store gives back. A write goes through appliquerMutation, which either
 * refuses it and leaves the state alone, or updates the table, raises the revision and queues the
 * mutation. tirerMutations then hands the queue over, and appliquerChangementsMagasin removes what
 * the store acknowledges. After a restart, appliquerInstantane must run before
 * reprendreFichierEtat, which puts the saved queue back on top of the snapshot. The tests build a
 * fresh state and pass the fixed time kT0, so timestamps can be compared exactly.
 */
#include <gtest/gtest.h>

#include "core/wifi/copie.h"
#include "core/wifi/mutations.h"
#include "outils/essais.h"

namespace {

using namespace natavia::wifi;

using natavia::essais::kT0;
using natavia::essais::kTableNaissances;

// The identifier "awa" is what the tests later expect in `utilisateur` and `deleted_by`; the
// account id "c1" does not appear there.
json compteDeRole(const char* role) { return {{"id", "c1"}, {"identifiant", "awa"}, {"role", role}, {"actif", true}}; }
// This role may both write and delete, so a refusal in a test that uses it comes from the mutation
// itself and not from the account's rights.
const json kGestionnaire = compteDeRole("gestionnaire");

// Une fiche r1 en version 3 dans la copie du serveur.
EtatServeur etatAvecFiche() {
  // The state is filled through appliquerInstantane rather than by hand, so its revision and
  // change tracking start as they do after a real snapshot.
  EtatServeur etat;
  appliquerInstantane(
      etat,
      {{"tables",
        {{kTableNaissances,
          {{{"id", "r1"}, {"nom", "Bébé"}, {"version_enregistrement", 3}, {"cree_le", "2026-01-02T03:04:05.006Z"}}}}}},
       {"tombstones", json::array()}});
  return etat;
}

// Builds an upsert request. The base is a json value and not an integer so that tests can also
// send a wrong type ("3") or a negative number.
json ecriture(const std::string& op, json base, json fiche = {{"id", "r1"}, {"nom", "Modifié"}}) {
  json corps = {{"op_uuid", op}, {"type", "upsert"}, {"table", kTableNaissances}, {"record", std::move(fiche)}};
  // A null base leaves the `base_version` key out altogether, which is how a write without a known
  // starting version is expressed.
  if (!base.is_null()) corps["base_version"] = std::move(base);
  return corps;
}

// Follows r1 through versions 3, 4, 5 and 8. A write is accepted when its base is not behind the
// server's version, and the new version is one above the higher of the two.
TEST(MutationsWifi, VersionsConflitEtForcage) {
  auto etat = etatAvecFiche();
  const auto premiere = appliquerMutation(etat, kGestionnaire, ecriture("op-a", 3), kT0);
  ASSERT_EQ(premiere.statut, 200) << premiere.corps;
  EXPECT_EQ(premiere.corps["record"]["version_enregistrement"], 4);
  // The request carries no `cree_le`: the creation date has to be taken over from the stored
  // record, while `modifie_le` comes from kT0.
  EXPECT_EQ(premiere.corps["record"]["cree_le"], "2026-01-02T03:04:05.006Z");
  EXPECT_EQ(premiere.corps["record"]["modifie_le"], "2026-11-30T08:15:02.123Z");
  EXPECT_EQ(premiere.corps["record"]["op_uuid"], "op-a");
  EXPECT_EQ(premiere.corps["record"]["est_formation"], false);

  // Kept to prove that a conflict changes nothing: op-b starts from version 3 while the server is
  // already at 4, so it gets a 409 with the current record and neither the revision nor the queue
  // moves.
  const auto revision = etat.revision;
  const auto conflit = appliquerMutation(etat, kGestionnaire, ecriture("op-b", 3), kT0);
  EXPECT_EQ(conflit.statut, 409);
  EXPECT_EQ(conflit.corps["conflit"], true);
  EXPECT_EQ(conflit.corps["current"]["version_enregistrement"], 4);
  EXPECT_EQ(conflit.corps["erreur"], "Conflit de version : cette fiche a été modifiée ailleurs.");
  EXPECT_EQ(etat.revision, revision);
  EXPECT_EQ(etat.mutations.size(), 1u);

  // The same op_uuid is sent again with `force`. It passes only because a refused operation is not
  // remembered as applied; otherwise this would be answered as a replay. Version 4 becomes 5
  // despite the base of 3.
  auto force = ecriture("op-b", 3);
  force["force"] = true;
  EXPECT_EQ(appliquerMutation(etat, kGestionnaire, force, kT0).corps["record"]["version_enregistrement"], 5);
  // Appareil en avance sur le serveur, puis fiche inconnue quelle que soit sa base.
  EXPECT_EQ(appliquerMutation(etat, kGestionnaire, ecriture("op-c", 7), kT0).corps["record"]["version_enregistrement"],
            8);
  // For a record the server does not hold, the base is ignored: 9 does not lead to 10, and
  // numbering starts at 1 with a creation date taken from kT0.
  const auto neuve = appliquerMutation(etat, kGestionnaire, ecriture("op-d", 9, {{"id", "r2"}}), kT0);
  EXPECT_EQ(neuve.corps["record"]["version_enregistrement"], 1);
  EXPECT_EQ(neuve.corps["record"]["cree_le"], "2026-11-30T08:15:02.123Z");
  EXPECT_EQ(etat.tables[kTableNaissances].size(), 2u);
  // Four accepted writes are queued (op-a, the forced op-b, op-c and op-d); the refused attempt at
  // op-b left no entry.
  EXPECT_EQ(etat.mutations.size(), 4u);
  EXPECT_EQ(etat.mutations[0]["utilisateur"], "awa");
}

// Le droit que demande la route d'écriture, avant la mutation : un rôle absent, vide ou
// inconnu n'a aucun droit, comme partout ailleurs.
TEST(MutationsWifi, SeulUnRoleQuiEcritPasseLaRouteDEcriture) {
  // Role names are compared exactly: "Operateur" with a capital has no rights, whereas "operateur"
  // does.
  for (const char* role : {"lecteur", "", "chef", "Operateur"})
    EXPECT_FALSE(compteQuiEcrit(compteDeRole(role))) << role;
  // Here the `role` key is missing altogether, which must count as no rights rather than raise an
  // error.
  EXPECT_FALSE(compteQuiEcrit({{"id", "c1"}, {"actif", true}}));
  for (const char* role : {"operateur", "gestionnaire", "proprietaire"})
    EXPECT_TRUE(compteQuiEcrit(compteDeRole(role))) << role;
}

// Runs a table of refusals and checks after each one that the copy, the queue, the applied
// operations and the revision are as they were before the call.
TEST(MutationsWifi, RefusSansRienMettreEnFile) {
  struct Cas {
    const char* role;
    json corps;
    int statut;
    const char* erreur;
  };
  // Complete and valid in itself, so that for an operateur the role alone explains the 403.
  const json suppression = {{"op_uuid", "op"}, {"type", "delete"}, {"table", kTableNaissances}, {"id", "r1"}};
  auto sansOp = ecriture("", 3);
  auto tableInconnue = ecriture("op", 3);
  tableInconnue["table"] = "comptes";
  auto ficheTexte = ecriture("op", 3);
  ficheTexte["record"] = "r1";
  auto typeInconnu = ecriture("op", 3);
  typeInconnu["type"] = "patch";
  // Sent below as gestionnaire, so that the role refusal of the first case cannot stand in for the
  // missing id.
  auto suppressionSansId = suppression;
  suppressionSansId.erase("id");
  const Cas cas[] = {
      {"operateur", suppression, 403, "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire."},
      {"operateur", sansOp, 400, "Paramètres de mutation incomplets (table/op_uuid)."},
      {"operateur", typeInconnu, 400, "Type de mutation inconnu."},
      {"operateur", tableInconnue, 400, "Table de module inconnue : « comptes »."},
      {"operateur", ecriture("op", "3"), 400,
       "Version de départ invalide : un entier positif ou nul est attendu (base_version)."},
      {"operateur", ecriture("op", -1), 400,
       "Version de départ invalide : un entier positif ou nul est attendu (base_version)."},
      {"operateur", ficheTexte, 400, "Enregistrement manquant."},
      {"operateur", ecriture("op", 3, {{"nom", "sans id"}}), 400, "Identifiant d'enregistrement manquant."},
      {"gestionnaire", suppressionSansId, 400, "Identifiant à supprimer manquant."},
  };
  for (const auto& c : cas) {
    // The state is rebuilt for each case; a change left by one refusal could otherwise be blamed
    // on the next or hidden by it.
    auto etat = etatAvecFiche();
    const auto revision = etat.revision;
    const auto r = appliquerMutation(etat, compteDeRole(c.role), c.corps, kT0);
    EXPECT_EQ(r.statut, c.statut) << c.corps;
    EXPECT_EQ(r.corps["erreur"], c.erreur) << c.corps;
    // A refusal must not ask the caller to save the state, since there is nothing new to write.
    EXPECT_FALSE(r.sauverEtat);
    EXPECT_TRUE(etat.mutations.empty());
    // The op_uuid must stay unused: once listed as applied, a corrected request with the same
    // op_uuid would be acknowledged as a replay and its content lost.
    EXPECT_TRUE(etat.opUuidsAppliques.empty());
    EXPECT_EQ(etat.revision, revision);
    EXPECT_EQ(etat.tables[kTableNaissances][0]["nom"], "Bébé");
  }
}

TEST(MutationsWifi, RejeuIdempotentMemeApresLaLimiteDesOperationsAppliquees) {
  auto etat = etatAvecFiche();
  ASSERT_EQ(appliquerMutation(etat, kGestionnaire, ecriture("op-a", 3), kT0).statut, 200);
  // The base is still 3 while the record is now at 4, so the op_uuid has to be looked up before
  // the versions are compared, or the resend would end in a 409.
  const auto rejeu = appliquerMutation(etat, kGestionnaire, ecriture("op-a", 3), kT0);
  EXPECT_EQ(rejeu.corps, (json{{"ok", true}, {"idempotent", true}, {"revision", etat.revision}}));
  EXPECT_EQ(etat.mutations.size(), 1u);
  // op-a sort de la liste bornée des opérations appliquées, mais reste en file : toujours un rejeu.
  for (int i = 0; i < 1000; ++i)
    ASSERT_EQ(
        appliquerMutation(etat, kGestionnaire, ecriture("n" + std::to_string(i), json(), {{"id", "x"}}), kT0).statut,
        200);
  // 1001 operations have been applied by now, op-a plus the thousand of the loop, yet the list
  // stays at its limit.
  EXPECT_EQ(etat.opUuidsAppliques.size(), kOperationsAppliqueesMax);
  // Nothing has been acknowledged by the store, so op-a is still in `mutations`, and that is where
  // it is found once the bounded list has dropped it.
  EXPECT_EQ(appliquerMutation(etat, kGestionnaire, ecriture("op-a", 3), kT0).corps["idempotent"], true);
}

// Arrêt brutal après que l'appareil principal a stocké un changement, avant que le fichier
// d'état ne le note : relancé, le serveur le reconnaît dans l'instantané du magasin, et le
// renvoi du téléphone (même op_uuid, version de départ dépassée) est acquitté, pas un conflit.
TEST(MutationsWifi, RenvoiApresArretBrutalReconnuParLInstantaneDuMagasin) {
  // Starts empty, like a server just launched: what it knows comes first from the store's
  // snapshot, then from the state file.
  EtatServeur relance;
  appliquerInstantane(
      relance,
      {{"tables",
        {{kTableNaissances, {{{"id", "r1"}, {"nom", "Modifié"}, {"version_enregistrement", 4}, {"op_uuid", "op-a"}}}}}},
       {"applied_op_uuids", {"op-a"}}});
  // Le fichier d'état, écrit avant l'arrêt, ne connaissait que des opérations plus anciennes.
  reprendreFichierEtat(relance, {{"applied_op_uuids", {"op-0"}}}, kT0);
  // Base 3 against version 4 would be a conflict if op-a were not known from the snapshot's
  // `applied_op_uuids`.
  const auto renvoi = appliquerMutation(relance, kGestionnaire, ecriture("op-a", 3), kT0);
  EXPECT_EQ(renvoi.statut, 200) << renvoi.corps;
  EXPECT_TRUE(renvoi.corps.value("idempotent", false));
  // The store already holds this change, so the acknowledged resend must not queue it a second
  // time.
  EXPECT_TRUE(relance.mutations.empty());
  // op-0 appears only in the state file: reading that file adds to the snapshot's list, and
  // neither source replaces the other.
  EXPECT_TRUE(appliquerMutation(relance, kGestionnaire, ecriture("op-0", 3), kT0).corps.value("idempotent", false));
}

TEST(MutationsWifi, LesSuppressionsRestentDansLaLimiteDesOperationsAppliquees) {
  auto etat = etatAvecFiche();
  // Runs 1001 times, s0 to s1000, on the same record. From the second pass on r1 is already gone,
  // and the deletion still has to succeed.
  for (int i = 0; i <= 1000; ++i) {
    const json suppression = {
        {"op_uuid", "s" + std::to_string(i)}, {"type", "delete"}, {"table", kTableNaissances}, {"id", "r1"}};
    ASSERT_EQ(appliquerMutation(etat, kGestionnaire, suppression, kT0).statut, 200);
  }
  EXPECT_EQ(etat.opUuidsAppliques.size(), kOperationsAppliqueesMax);
  // A new deletion of the same record takes the place of its tombstone; without that, the list
  // would hold 1001 entries for r1.
  EXPECT_EQ(etat.tombstones.size(), 1u);
}

TEST(MutationsWifi, SuppressionTombstoneEtRetourDeLaFiche) {
  auto etat = etatAvecFiche();
  const auto revision = etat.revision;
  // The id is unknown to the server on purpose: the deletion is still accepted, raises the
  // revision by one and leaves a tombstone.
  const json suppression = {{"op_uuid", "op-s"}, {"type", "delete"}, {"table", kTableNaissances}, {"id", "absente"}};
  ASSERT_EQ(appliquerMutation(etat, kGestionnaire, suppression, kT0).corps,
            (json{{"ok", true}, {"revision", revision + 1}}));
  EXPECT_EQ(etat.tombstones, (json{{{"table", kTableNaissances},
                                    {"id", "absente"},
                                    {"deleted_at", "2026-11-30T08:15:02.123Z"},
                                    {"deleted_by", "awa"}}}));
  // The queued entry is the request plus the `utilisateur` of the account that made it.
  EXPECT_EQ(etat.mutations[0], (json{{"op_uuid", "op-s"},
                                     {"type", "delete"},
                                     {"table", kTableNaissances},
                                     {"id", "absente"},
                                     {"utilisateur", "awa"}}));
  // Writing the record again must remove its tombstone, or the same id would be announced as both
  // present and deleted.
  ASSERT_EQ(appliquerMutation(etat, kGestionnaire, ecriture("op-u", json(), {{"id", "absente"}}), kT0).statut, 200);
  EXPECT_EQ(etat.tombstones, json::array());
}

TEST(MutationsWifi, FileGardeeJusquAAcquittementEtRejoueeSurCeQueLeMagasinEnvoie) {
  auto etat = etatAvecFiche();
  ASSERT_EQ(appliquerMutation(etat, kGestionnaire, ecriture("op-a", 3), kT0).statut, 200);
  ASSERT_EQ(appliquerMutation(etat, kGestionnaire, ecriture("op-b", json(), {{"id", "r2"}}), kT0).statut, 200);
  // The starting version stays with the queued mutation, although the copy has already moved on to
  // version 4.
  EXPECT_EQ(etat.mutations[0]["base_version"], 3);

  // Reading the queue does not empty it. Only an acknowledgement removes an entry, so a reading
  // that is cut short loses nothing.
  const json releve = tirerMutations(etat, kT0);
  EXPECT_EQ(releve["mutations"].size(), 2u);
  // Relevé interrompu : les mutations reviennent.
  EXPECT_EQ(tirerMutations(etat, kT0)["mutations"], releve["mutations"]);

  // Un instantané d'avant le stockage garde les changements en file visibles.
  appliquerInstantane(etat, {{"tables", {{kTableNaissances, {{{"id", "r1"}, {"nom", "Bébé"}}}}}}});
  // The snapshot holds r1 alone, under its old name. The queue is replayed on top of it, which
  // brings back r2 (op-b) and the name "Modifié" (op-a).
  EXPECT_EQ(etat.tables[kTableNaissances].size(), 2u);
  EXPECT_EQ(etat.tables[kTableNaissances][0]["nom"], "Modifié");

  // op-a stockée et acquittée, r1 changée ensuite sur l'appareil principal : sa valeur
  // fait foi ; op-b, encore en file, reste rejouée sur r2.
  const json r1 = {{"id", "r1"}, {"nom", "Maître"}, {"version_enregistrement", 5}};
  // An entry without `record`, as for r2, says that the store does not hold that record.
  // Acknowledged operations must leave the queue before the replay: with op-a still there,
  // "Modifié" would overwrite "Maître". The unknown op_uuid is simply ignored.
  EXPECT_TRUE(appliquerChangementsMagasin(etat, {{"revision_magasin", 3},
                                                 {"fiches",
                                                  {{{"table", kTableNaissances}, {"id", "r1"}, {"record", r1}},
                                                   {{"table", kTableNaissances}, {"id", "r2"}}}},
                                                 {"acquittees", {"op-a", "inconnue"}}}));
  EXPECT_EQ(etat.tables[kTableNaissances][0], r1);
  // The store reported r2 as absent, but op-b is still waiting and puts it back.
  EXPECT_EQ(etat.tables[kTableNaissances][1]["id"], "r2");
  EXPECT_EQ(tirerMutations(etat, kT0)["mutations"][0]["op_uuid"], "op-b");
  EXPECT_EQ(etat.revisionMagasin, 3);
  // Same store revision and an operation already acknowledged: nothing changes, and the return
  // value says so.
  EXPECT_FALSE(appliquerChangementsMagasin(etat, {{"revision_magasin", 3}, {"acquittees", {"op-a"}}}));
}

// Un appareil qui tient la révision R reçoit les fiches écrites et retirées depuis R, et
// l'instantané complet quand R est inconnue ou trop ancienne.
TEST(MutationsWifi, ChangementsDepuisUneRevision) {
  auto etat = etatAvecFiche();
  const auto depart = etat.revision;
  // Tracking starts with the snapshot, so an earlier revision cannot be answered by a list of
  // changes; nor can one the server has not reached yet.
  EXPECT_FALSE(changementsDepuis(etat, depart - 1).has_value());
  EXPECT_FALSE(changementsDepuis(etat, depart + 1).has_value());
  // A device that is up to date gets an empty set of changes, which is not the same as no answer:
  // the latter calls for the full snapshot.
  EXPECT_EQ(*changementsDepuis(etat, depart), (json{{"tables", json::object()}, {"tombstones", json::array()}}));

  ASSERT_EQ(appliquerMutation(etat, kGestionnaire, ecriture("op-a", json(), {{"id", "r2"}, {"nom", "A"}}), kT0).statut,
            200);
  // Lies between the two writes of r2, to check below that the second alone is enough to send the
  // record.
  const auto apresA = etat.revision;
  ASSERT_EQ(appliquerMutation(etat, kGestionnaire, ecriture("op-b", 1, {{"id", "r2"}, {"nom", "B"}}), kT0).statut, 200);
  const json suppression = {{"op_uuid", "op-c"}, {"type", "delete"}, {"table", kTableNaissances}, {"id", "r1"}};
  ASSERT_EQ(appliquerMutation(etat, kGestionnaire, suppression, kT0).statut, 200);
  // Changé au magasin seulement : la structure aussi suit la révision, sans fiche.
  appliquerChangementsMagasin(
      etat, {{"revision_magasin", 9},
             {"structure", {{"nomOrganisme", "Espoir"}}},
             {"fiches", {{{"table", "soins_postnataux"}, {"id", "s1"}, {"record", {{"id", "s1"}}}}}}});

  const json tout = *changementsDepuis(etat, depart);
  // r2 was written twice since `depart` but is sent once, with its latest content.
  ASSERT_EQ(tout["tables"][kTableNaissances].size(), 1u);
  EXPECT_EQ(tout["tables"][kTableNaissances][0]["nom"], "B");
  EXPECT_EQ(tout["tables"]["soins_postnataux"][0]["id"], "s1");
  // Only the table and the id are sent for a deleted record, without the date or author kept in
  // `etat.tombstones`.
  EXPECT_EQ(tout["tombstones"], (json{{{"table", kTableNaissances}, {"id", "r1"}}}));
  const json recent = *changementsDepuis(etat, apresA);
  EXPECT_EQ(recent["tables"][kTableNaissances][0]["nom"], "B");
  const auto avant = etat.revision;
  // The store revision goes from 9 to 10 with an identical structure; raising the server's own
  // revision here would make devices fetch again for nothing.
  appliquerChangementsMagasin(etat, {{"revision_magasin", 10}, {"structure", {{"nomOrganisme", "Espoir"}}}});
  EXPECT_EQ(etat.revision, avant);  // rien de visible n'a changé

  // Au-delà du suivi retenu, les plus anciennes révisions renvoient au complet.
  json import = json::array();
  // Enough records to fill the tracking on their own, which pushes out the earlier changes to r1,
  // r2 and s1.
  for (std::size_t i = 0; i < kChangementsSuivisMax; ++i)
    import.push_back({{"table", kTableNaissances},
                      {"id", "i" + std::to_string(i)},
                      { "record",
                        {
                          { "id",
                            "i" + std::to_string(i) }
                        } }});
  appliquerChangementsMagasin(etat, {{"revision_magasin", 11}, {"fiches", import}});
  EXPECT_FALSE(changementsDepuis(etat, apresA).has_value());
  // The whole batch shares a single revision: asking from the one just before it returns all the
  // imported records, and they still fit within the limit.
  EXPECT_EQ((*changementsDepuis(etat, etat.revision - 1))["tables"][kTableNaissances].size(), kChangementsSuivisMax);
}

TEST(MutationsWifi, FileEnAttenteRepriseDuFichierDEtat) {
  auto etat = etatAvecFiche();
  ASSERT_EQ(appliquerMutation(etat, kGestionnaire, ecriture("op-a", 3), kT0).statut, 200);
  const json contenu = contenuFichierEtat(etat);
  EXPECT_EQ(contenu["mutations"].size(), 1u);

  // Processus tué puis relancé : instantané du magasin d'abord, fichier d'état ensuite.
  auto relance = etatAvecFiche();
  // The file holds the queue, and replaying op-a on the snapshot's version 3 gives version 4
  // again.
  reprendreFichierEtat(relance, contenu, kT0);
  ASSERT_EQ(relance.mutations.size(), 1u);
  EXPECT_EQ(relance.tables[kTableNaissances][0]["version_enregistrement"], 4);
  // Relu une seconde fois (nouveau démarrage du serveur) : pas de doublon.
  reprendreFichierEtat(relance, contenu, kT0);
  EXPECT_EQ(relance.mutations.size(), 1u);
  // After the restart op-a is still recognised, so a device that never received its answer can
  // send it again without a conflict.
  EXPECT_EQ(appliquerMutation(relance, kGestionnaire, ecriture("op-a", 3), kT0).corps["idempotent"], true);
}

TEST(MutationsWifi, MutationAbimeeDuFichierDEtatSansEffetSurLaCopie) {
  auto relance = etatAvecFiche();
  const json avant = relance.tables;
  // This upsert has neither record nor id. Reading the file must go on without throwing and
  // without adding an empty record to the table.
  reprendreFichierEtat(relance,
                       {{"mutations", {{{"op_uuid", "op-x"}, {"type", "upsert"}, {"table", kTableNaissances}}}}}, kT0);
  EXPECT_EQ(relance.tables, avant);
}

}  // namespace
