// Restauration et import de paquets : tout ou rien, et seulement ce qu'ils doivent toucher.
#include <sstream>

#include "core/fiches/tombstones.h"
#include "outils.h"

namespace natavia::tests {
namespace {

using json = nlohmann::json;

// The failure tests all work the same way: take etat(), attempt the operation, then require an
// identical etat(). Whatever etat() leaves out is therefore not covered by the all-or-nothing
// checks.
class RestaurationEtImport : public MagasinDeTest {
 protected:
  void SetUp() override {
    MagasinDeTest::SetUp();
    ASSERT_TRUE(m().ecrireDocument("comptes", {{"id", "c1"}, {"identifiant", "proprietaire"}}));
    ASSERT_TRUE(m().ecrireParametre("structure", {{"nomOrganisme", "Avant"}}));
    for (const char* id : {"a", "b"})
      ASSERT_TRUE(m().enregistrerFiche("consultations_prenatales", {{"id", id}, {"patiente_nom", id}}, "u"));
    // Deleting an id that was never saved still leaves a tombstone. The list thus starts with one
    // entry, which the later count of 3 includes along with the two received.
    ASSERT_TRUE(m().supprimerFiches("soins_postnataux", {"ancienne"}, "u"));
  }

  // Tout ce qu'une opération ratée ne doit pas avoir changé.
  json etat() {
    json e = json::object();
    for (const char* table : {"comptes", "consultations_prenatales", "soins_postnataux", "caisse_maternite"})
      e[table] = *m().lireTable(table);
    // A missing identity becomes a JSON null, so that its appearance or disappearance shows up in
    // the comparison too.
    e["structure"] = m().lireParametre("structure")->value_or(json());
    e["tombstones"] = *m().lireTombstones();
    e["journal"] = journal().size();
    // The head complements the entry count: a journal of the same length but with a different end
    // would not compare equal.
    e["tete"] = fiches::teteEnJson(*m().teteJournal());
    return e;
  }

  // RAISE(ABORT) undoes only the current statement and leaves the transaction open, so the store
  // must itself cancel what it wrote before. Reads and deletions still work. The trigger stays in
  // the database under a fixed name: call this once per test, after any step that must be able to
  // insert into that table.
  void bloquerEcrituresDe(const std::string& table) {
    ASSERT_TRUE(executerSqlBrut(dossier_.chemin(), "CREATE TRIGGER bloque BEFORE INSERT ON \"" + table +
                                                       "\" BEGIN SELECT RAISE(ABORT, 'disque'); END;"));
  }
};

// La charge parcourue comme la sauvegarde déchiffrée ; `finRefusee` : le parcours échoue au
// bout (étiquette fausse) après avoir tout donné au récepteur.
magasin::Magasin::ParcoursSauvegarde parcours(const json& charge, bool finRefusee = false) {
  // The text is captured by value because the returned function outlives `charge`, often a
  // temporary. The whole payload is parsed before the refusal, so the receiver has already seen
  // every row when nullopt comes back.
  return [texte = charge.dump(), finRefusee](const sauvegarde::RecepteurCharge& recepteur) {
    std::istringstream flux(texte);
    auto bilan = sauvegarde::parcourirCharge(flux, recepteur);
    return finRefusee ? std::nullopt : bilan;
  };
}

TEST_F(RestaurationEtImport, RestaurationRemplaceLesTablesListeesEtLIdentiteSeulement) {
  const auto avant = etat();
  auto r = m().restaurerSauvegarde(parcours({{"structure", {{"nomOrganisme", "Après"}}},
                                             {"consultations_prenatales", {{{"id", "r1"}, {"est_formation", true}}}},
                                             {"soins_postnataux", {{{"id", "r2"}}, {{"id", "r3"}}}}}),
                                   "proprietaire");
  ASSERT_TRUE(r) << r.erreur();
  // Two tables and 1 + 2 rows: the identity is restored but counted in neither figure.
  EXPECT_EQ((*r)["tablesRestaurees"], 2);
  EXPECT_EQ((*r)["lignesRestaurees"], 3);
  EXPECT_EQ((*r)["structure"]["nomOrganisme"], "Après");
  const auto apres = etat();
  // The whole document is compared: the fiche is stored as the payload gives it, with
  // est_formation kept and no version number added.
  EXPECT_EQ(apres["consultations_prenatales"], json::parse(R"([{"id":"r1","est_formation":true}])"));
  EXPECT_EQ(apres["soins_postnataux"].size(), 2u);
  EXPECT_EQ(apres["caisse_maternite"], avant["caisse_maternite"]);
  EXPECT_EQ(apres["comptes"], avant["comptes"]);
  // Fiches a and b have disappeared from their table, yet no tombstone records it: replacing a
  // table is not treated as a series of deletions.
  EXPECT_EQ(apres["tombstones"], avant["tombstones"]);
  EXPECT_EQ(apres["journal"], avant["journal"].get<std::size_t>() + 1);
  const auto derniere = journal().back();
  EXPECT_EQ(derniere.action, "RESTAURATION_SAUVEGARDE");
  EXPECT_EQ(derniere.cible, "base_locale");
  EXPECT_EQ(derniere.details, "tables=2;lignes=3");
  EXPECT_TRUE(m().verifierChaineJournal()->intact);
}

TEST_F(RestaurationEtImport, EchecDEcritureOuFinRefuseeEnCoursDeRestaurationNeChangeRien) {
  const json charge = {{"structure", {{"nomOrganisme", "Après"}}},
                       {"consultations_prenatales", {{{"id", "r1"}}}},
                       {"caisse_maternite", {{{"id", "r2"}}}}};
  // One reference serves all three failures, which works only because each one must leave the
  // state as it found it.
  const auto avant = etat();
  // Tout écrit, puis l'étiquette refusée à la fin du fichier.
  EXPECT_EQ(m().restaurerSauvegarde(parcours(charge, true), "proprietaire").erreur(),
            "Phrase secrète incorrecte ou fichier de sauvegarde invalide.");
  EXPECT_EQ(etat(), avant);
  // Une fiche sans identifiant au milieu de la liste.
  EXPECT_FALSE(m().restaurerSauvegarde(parcours({{"consultations_prenatales", {{{"id", "r1"}}, {{"nom", "sans id"}}}}}),
                                       "proprietaire"));
  EXPECT_EQ(etat(), avant);
  // Blocked last, because the trigger remains: set earlier, it would make the previous attempts
  // fail for another reason than the one being tested.
  bloquerEcrituresDe("caisse_maternite");
  EXPECT_FALSE(m().restaurerSauvegarde(parcours(charge), "proprietaire"));
  EXPECT_EQ(etat(), avant);
}

// `tables` maps each table name to its list of fiches; `tombstones` is a flat list whose entries
// name their own table. The nested braces give a JSON object because each element is a pair
// starting with a string.
json paquet(json tables, json tombstones) {
  return {{"version_format", 1}, {"tables", std::move(tables)}, {"tombstones", std::move(tombstones)}};
}

// std::get throws if lirePaquet did not yield a PaquetLu, so a badly built packet stops the test
// here instead of passing for an import failure.
synchronisation::PaquetLu lu(const json& p) {
  return std::get<synchronisation::PaquetLu>(synchronisation::lirePaquet(p));
}

TEST_F(RestaurationEtImport, ImportAjouteRemplaceSupprimeEtMetLesConflitsDeCote) {
  auto a = *m().lireDocument("consultations_prenatales", "a");
  auto b = *m().lireDocument("consultations_prenatales", "b");
  (*a)["version_enregistrement"] = 5;
  (*a)["patiente_nom"] = "a distante";
  (*b)["patiente_nom"] = "b distante";  // même version, autre valeur : conflit
  // Each fiche takes a different path: a arrives at version 5 against a lower local one and
  // replaces it, b is set aside, n is unknown locally and is added. Neither tombstone matches a
  // stored fiche, hence zero deletions.
  const json p = paquet({{"consultations_prenatales", {*a, *b, {{"id", "n"}, {"version_enregistrement", 1}}}}},
                        {{{"table", "consultations_prenatales"}, {"id", "absente"}, {"deleted_at", "t"}},
                         {{"table", "inconnue"}, {"id", "z"}}});
  const std::size_t journalAvant = journal().size();
  auto r = m().importerPaquet(lu(p), "proprietaire");
  ASSERT_TRUE(r) << r.erreur();
  EXPECT_EQ(r->bilan.ajoutes, 1u);
  EXPECT_EQ(r->bilan.remplaces, 1u);
  EXPECT_EQ(r->bilan.supprimes, 0u);
  ASSERT_EQ(r->conflits.size(), 1u);
  EXPECT_EQ(r->conflits[0]["id"], "b");
  EXPECT_EQ((*m().lireDocument("consultations_prenatales", "a"))->at("patiente_nom"), "a distante");
  EXPECT_EQ((*m().lireDocument("consultations_prenatales", "b"))->at("patiente_nom"), "b");
  EXPECT_EQ(journal().size(), journalAvant);    // aucune suppression : aucune entrée
  EXPECT_EQ(m().lireTombstones()->size(), 3u);  // reçues fusionnées, inconnues comprises

  // Le même paquet une seconde fois : rien de neuf, le conflit revient.
  r = m().importerPaquet(lu(p), "proprietaire");
  // After the first import a and n are identical on both sides, so nothing is counted. b was left
  // at its local value, so the same disagreement is found again.
  EXPECT_EQ(r->bilan.ajoutes + r->bilan.remplaces + r->bilan.supprimes, 0u);
  EXPECT_EQ(r->conflits.size(), 1u);

  // Une suppression reçue l'emporte sur la version locale et se journalise.
  ASSERT_TRUE(m().enregistrerFiche("consultations_prenatales", {{"id", "n"}, {"note", "v2"}}, "u"));
  // The local n was saved again after its import, and the tombstone carries neither version nor
  // date: it still wins. The journal entry names the importer, "chef", not "u" who last saved the
  // fiche.
  r = m().importerPaquet(lu(paquet(json::object(), {{{"table", "consultations_prenatales"}, {"id", "n"}}})), "chef");
  EXPECT_EQ(r->bilan.supprimes, 1u);
  EXPECT_FALSE(*m().lireDocument("consultations_prenatales", "n"));
  EXPECT_EQ(journal().back().action, "SYNC_TOMBSTONES");
  EXPECT_EQ(journal().back().details, "nb=1");
  EXPECT_EQ(journal().back().utilisateur, "chef");
}

TEST_F(RestaurationEtImport, ImportInterrompuNeLaisseRien) {
  // The tombstone targets a, which exists, so a half-applied import would show as a missing fiche
  // as well as an added one.
  const json p = paquet({{"consultations_prenatales", {{{"id", "n1"}}}}, {"caisse_maternite", {{{"id", "n2"}}}}},
                        {{{"table", "consultations_prenatales"}, {"id", "a"}}});
  bloquerEcrituresDe("caisse_maternite");
  const auto avant = etat();
  EXPECT_FALSE(m().importerPaquet(lu(p), "proprietaire"));
  EXPECT_EQ(etat(), avant);
}

TEST_F(RestaurationEtImport, CentMilleTombstonesGardentLesDeuxMilleDernieres) {
  json tombstones = json::array();
  // None of these ids exists in the table: they only fill the list. The one tombstone that deletes
  // something comes last, so supprimes is 1 although 100,001 are received.
  for (int i = 0; i < 100000; ++i) tombstones.push_back({{"table", "caisse_maternite"}, {"id", std::to_string(i)}});
  tombstones.push_back({{"table", "consultations_prenatales"}, {"id", "a"}});
  auto r = m().importerPaquet(lu(paquet(json::object(), tombstones)), "proprietaire");
  ASSERT_TRUE(r) << r.erreur();
  EXPECT_EQ(r->bilan.supprimes, 1u);
  const auto liste = *m().lireTombstones();
  // With the one from SetUp, 100,002 tombstones compete for kTombstonesMax places; the oldest are
  // dropped and the last received stays at the end.
  EXPECT_EQ(liste.size(), fiches::kTombstonesMax);
  EXPECT_EQ(liste.back()["id"], "a");
}

TEST_F(RestaurationEtImport, ConflitRegleAuDessusDesDeuxVersionsEtJournalise) {
  json local = **m().lireDocument("consultations_prenatales", "a");
  json distant = local;
  // These versions exist only in the conflict object; the stored fiche is not touched. The result
  // is one above the higher of the two, max(4, 2) + 1 = 5, even though the content kept is that of
  // version 2.
  local["version_enregistrement"] = 4;
  distant["version_enregistrement"] = 2;
  distant["patiente_nom"] = "distante";
  const json conflit = {
      {"table", "consultations_prenatales"}, {"id", "a"}, {"local", local}, {"distant", distant}, {"source", "paquet"}};
  auto r = m().reglerConflit(conflit, "distant", "proprietaire");
  ASSERT_TRUE(r) << r.erreur();
  const auto stockee = **m().lireDocument("consultations_prenatales", "a");
  EXPECT_EQ(stockee["version_enregistrement"], 5);
  EXPECT_EQ(stockee["patiente_nom"], "distante");
  EXPECT_EQ(journal().back().action, "CONFLIT_RESOLU_DISTANT");
  EXPECT_EQ(journal().back().details, "version=5");
  EXPECT_EQ(r->message, "Conflit résolu sur a (version distante appliquée).");
}

TEST_F(RestaurationEtImport, InstantaneDeSauvegardeEnTexteEtTete) {
  // The document is valid JSON but a list instead of an object. It is inserted by raw SQL to get
  // round the store's own writing path, which also leaves the journal unchanged.
  ASSERT_TRUE(executerSqlBrut(dossier_.chemin(),
                              "INSERT INTO soins_postnataux (id, doc) VALUES ('abimee', '[\"pas une fiche\"]');"));
  auto i = m().instantaneSauvegarde();
  ASSERT_TRUE(i) << i.erreur();
  ASSERT_EQ(i->tables.size(), 5u);
  EXPECT_EQ(i->tables[0].nom, "consultations_prenatales");
  // Parsed before comparing, so the check bears on the content and not on the way the text is laid
  // out.
  EXPECT_EQ(json::parse(i->tables[0].listeJson), *m().lireTable("consultations_prenatales"));
  EXPECT_EQ(i->tables[2].listeJson, "[]");  // la ligne abîmée est écartée
  // The snapshot carries the journal head along with the tables, and its total must match the
  // entries present at that moment.
  EXPECT_EQ(i->tete.total, journal().size());
}

}  // namespace
}  // namespace natavia::tests
