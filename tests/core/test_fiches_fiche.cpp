/*
 * Checks how a record is built, recognised and named for the journal. construireFiche merges the
 * stored record, if there is one, with the received fields, then sets the identifiers, dates and
 * version itself. The other functions tested supply what surrounds that step: reading received
 * identifiers, spotting a repeated operation, composing journal texts and producing example
 * records. The current time is passed in as an argument, so results can be compared exactly.
 */
#include <gtest/gtest.h>

#include "core/fiches/exemples.h"
#include "core/fiches/fiche.h"
#include "core/fiches/nom_magasin.h"
#include "core/modules/modules.h"

namespace natavia::fiches {
namespace {

const std::string kMaintenant = "2026-11-30T08:15:02.123Z";

TEST(NomMagasin, RemplaceToutCeQuiNestPasLettreOuChiffreAscii) {
  EXPECT_EQ(nomMagasin("com.example.app_x"), "orvane_com_example_app_x");
  // The prefix is added even when the name already contains "orvane".
  EXPECT_EQ(nomMagasin("com.orvane.natavia"), "orvane_com_orvane_natavia");
  EXPECT_EQ(nomMagasin("Com.Ex-1"), "orvane_Com_Ex_1");
  // The dot and "é" give one underscore each. As "é" takes two bytes in UTF-8, replacing byte by
  // byte would give three in total.
  EXPECT_EQ(nomMagasin("a.é"), "orvane_a__");  // un caractère accentué donne un seul "_"
}

TEST(ConstruireFiche, NouvelleFicheVersion1AvecDatesEgalesEtCreeLeRecuIgnore) {
  const json entrante = {{"patiente_nom", "Mbemba"}, {"cree_le", "1999-01-01T00:00:00.000Z"}, {"est_exemple", false}};
  // A null stored record means a creation: the version starts at 1 and both dates take the
  // supplied time, whatever `cree_le` the caller sent.
  const json fiche = construireFiche(nullptr, entrante, "id-1", "op-1", kMaintenant, false);
  EXPECT_EQ(fiche["id"], "id-1");
  EXPECT_EQ(fiche["op_uuid"], "op-1");
  EXPECT_EQ(fiche["version_enregistrement"], 1);
  EXPECT_EQ(fiche["cree_le"], kMaintenant);
  EXPECT_EQ(fiche["modifie_le"], kMaintenant);
  EXPECT_EQ(fiche["est_formation"], false);
  EXPECT_EQ(fiche["est_exemple"], false);
  EXPECT_EQ(fiche["patiente_nom"], "Mbemba");
}

TEST(ConstruireFiche, ModificationGardeCreeLeEtLesChampsNonRecusEtIncrementeLaVersion) {
  const json stockee = {{"id", "id-1"},
                        {"op_uuid", "op-1"},
                        {"version_enregistrement", 4},
                        {"cree_le", "2026-01-01T00:00:00.000Z"},
                        {"modifie_le", "x"},
                        {"patiente_nom", "Mbemba"},
                        {"rang_cpn", 2},
                        {"est_exemple", true}};
  // `id` and `version_enregistrement` are sent with wrong values to show that they are not taken
  // from the received record.
  const json entrante = {{"rang_cpn", 3}, {"id", "autre"}, {"version_enregistrement", 99}};
  const json fiche = construireFiche(stockee, entrante, "id-1", "op-2", kMaintenant, true);
  EXPECT_EQ(fiche["id"], "id-1");
  EXPECT_EQ(fiche["op_uuid"], "op-2");
  // The version comes from the stored record, 4 + 1 = 5; using the received 99 would give 100.
  EXPECT_EQ(fiche["version_enregistrement"], 5);
  EXPECT_EQ(fiche["cree_le"], "2026-01-01T00:00:00.000Z");
  EXPECT_EQ(fiche["modifie_le"], kMaintenant);
  EXPECT_EQ(fiche["patiente_nom"], "Mbemba");
  EXPECT_EQ(fiche["rang_cpn"], 3);
  EXPECT_EQ(fiche["est_exemple"], true);  // rien dans la fiche reçue ne le change
  // The training flag follows the last argument of the call.
  EXPECT_EQ(fiche["est_formation"], true);
}

TEST(ConstruireFiche, VersionStockeeIllisibleCompteCommeZero) {
  // "trois" is not a number, so the count restarts from 0 and the new version is 1.
  const json stockee = {{"version_enregistrement", "trois"}, {"cree_le", "c"}};
  EXPECT_EQ(construireFiche(stockee, json::object(), "i", "o", kMaintenant, false)["version_enregistrement"], 1);
}

TEST(IdentifiantsRecus, SeulUnTexteNonVideEstRetenu) {
  const json fiche = {{"id", ""}, {"op_uuid", 12}, {"autre", "x"}};
  // An empty text, a number and a missing key all give no value, so a caller has a single case to
  // handle.
  EXPECT_FALSE(texteNonVide(fiche, "id"));
  EXPECT_FALSE(texteNonVide(fiche, "op_uuid"));
  EXPECT_FALSE(texteNonVide(fiche, "absent"));
  EXPECT_EQ(texteNonVide(fiche, "autre"), "x");
  // A value that is not an object is accepted and gives no value either.
  EXPECT_FALSE(texteNonVide(json::array(), "id"));
}

TEST(Rejeu, MemeOperationSeulement) {
  const json stockee = {{"op_uuid", "op-1"}};
  EXPECT_TRUE(estRejeu(stockee, "op-1"));
  EXPECT_FALSE(estRejeu(stockee, "op-2"));
  // A stored record without `op_uuid` matches no operation.
  EXPECT_FALSE(estRejeu(json::object(), "op-1"));
}

TEST(TextesDeJournal, CibleEtDetails) {
  EXPECT_EQ(actionEnregistrement(false), "CREATION");
  EXPECT_EQ(actionEnregistrement(true), "MODIFICATION");
  EXPECT_EQ(cibleFiche("consultations_prenatales", "abc"), "consultations_prenatales:abc");
  EXPECT_EQ(detailsVersion(2), "version=2");
  EXPECT_EQ(detailsNombre(3), "nb=3");
}

TEST(FicheExemple, ChampsCommunsEtResteAPayerCalculeAZeroPourLeModule1) {
  const auto* module1 = modules::trouverModuleParId("module1");
  // Stops the test before the pointer is dereferenced below.
  ASSERT_NE(module1, nullptr);
  const json exemples = modules::exemplesDuModule(*module1);
  ASSERT_EQ(exemples.size(), 2u);
  for (std::size_t i = 0; i < exemples.size(); ++i) {
    // The rank starts at 1 while the index starts at 0, so the two examples become "ex-module1-1"
    // and "ex-module1-2". These identifiers are derived, not random, so the same example gets the
    // same id each time.
    const json fiche = ficheExemple(*module1, i + 1, exemples[i], kMaintenant);
    EXPECT_EQ(fiche["id"], "ex-module1-" + std::to_string(i + 1));
    EXPECT_EQ(fiche["op_uuid"], "op-ex-module1-" + std::to_string(i + 1));
    EXPECT_EQ(fiche["version_enregistrement"], 1);
    EXPECT_EQ(fiche["cree_le"], kMaintenant);
    EXPECT_EQ(fiche["modifie_le"], kMaintenant);
    EXPECT_EQ(fiche["est_exemple"], true);
    EXPECT_EQ(fiche["est_formation"], false);
    EXPECT_EQ(fiche["reste_a_payer"], 0);
  }
}

}  // namespace
}  // namespace natavia::fiches
