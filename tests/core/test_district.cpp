/*
 * Checks the district export from its smallest rule to the whole operation: the format of one
 * identifier, the control of a typed mapping, the JSON and CSV built from it, then
 * `export_district` called through `appel`. The control gathers its errors field by field, whereas
 * the export throws an `Echec` at the first obstacle. The export tests share one valid mapping and
 * copy it before spoiling a single field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/activite/district.h"
#include "core/api/appel.h"
#include "core/csv/base64.h"
#include "core/echec/echec.h"

namespace {

using namespace natavia::activite;
using json = nlohmann::json;
using natavia::Genre;
using natavia::Statut;
using natavia::noyau::appel;

TEST(District, IdentifiantsDeOnzeCaracteres) {
  struct Cas {
    const char* texte;
    const char* erreur;  // nullptr : valide
  };
  // Length is judged before the rest: the empty text is told it has 0 characters, not that it
  // lacks a letter. It counts characters, not bytes: "FTRécoaog83" takes 12 bytes in UTF-8 but
  // passes the length check and is refused for its « é ».
  const std::vector<Cas> cas = {
      {"FTRrcoaog83", nullptr},
      {"a1234567890", nullptr},
      {"FTRrcoaog8", "Un identifiant du district compte 11 caractères ; celui-ci en a 10."},
      {"FTRrcoaog831", "Un identifiant du district compte 11 caractères ; celui-ci en a 12."},
      {"", "Un identifiant du district compte 11 caractères ; celui-ci en a 0."},
      {"1TRrcoaog83", "Un identifiant du district commence par une lettre."},
      {"FTR-coaog83", "Caractère « - » non permis : seulement des lettres sans accent et des chiffres."},
      {"FTRécoaog83", "Caractère « é » non permis : seulement des lettres sans accent et des chiffres."},
      {"FTR coaog83", "Caractère «   » non permis : seulement des lettres sans accent et des chiffres."},
  };
  for (const auto& c : cas) {
    const Statut controle = controlerIdentifiant(c.texte);
    EXPECT_EQ(controle.ok(), c.erreur == nullptr) << c.texte << " : " << controle.erreur();
    if (c.erreur) {
      EXPECT_EQ(controle.erreur(), c.erreur) << c.texte;
      EXPECT_EQ(controle.echec().genre, Genre::ArgumentInvalide);
    }
  }
}

// One faulty mapping gathers several cases, to show that an error in one field neither hides the
// others nor stops the valid fields from being read.
TEST(District, CorrespondanceRogneeEtErreursParChamp) {
  // `orgUnit` has 11 characters once its blanks are trimmed, so it is accepted; `dataSet` has 10
  // and is not. The order in which the elements are written here is lost, since `nlohmann::json`
  // sorts object keys.
  const json district = {
      {"orgUnit", "  DiszpKrYNg8 "},
      {"dataSet", "BfMAe6Itzg"},
      {"elements",
       {{"naissances.bebes", {{"dataElement", "s46m5MS0hxu"}, {"categoryOptionCombo", "Prlt0C1RF0s"}}},
        {"cpn.visites", {{"dataElement", "s46m5MS0hxu"}, {"categoryOptionCombo", "Prlt0C1RF0s"}}},
        {"cpn.chu", {{"categoryOptionCombo", "Prlt0C1RF0s"}}},
        {"cpn.risque", {{"dataElement", ""}, {"categoryOptionCombo", ""}}},
        {"inconnu.code", {{"dataElement", "s46m5MS0hxu"}}}}}};
  const ControleDistrict c = controlerDistrict(district);
  EXPECT_FALSE(c.valide());
  EXPECT_EQ(c.correspondance.orgUnit, "DiszpKrYNg8");
  EXPECT_FALSE(c.erreurs.contains("orgUnit"));
  EXPECT_EQ(c.erreurs["dataSet"], "Un identifiant du district compte 11 caractères ; celui-ci en a 10.");
  // Deux indicateurs sur la même case : le second est refusé, au nom du premier.
  EXPECT_EQ(c.erreurs["elements"]["naissances.bebes"]["dataElement"],
            "Même élément et même combinaison que « Visites CPN (toutes) » : le district ne garderait qu'une des deux "
            "valeurs.");
  // A combination without its element is an error, whereas the entry below with both fields empty
  // is simply left out.
  EXPECT_EQ(c.erreurs["elements"]["cpn.chu"]["dataElement"],
            "Renseignez l'élément de données avant la combinaison de catégories.");
  EXPECT_FALSE(c.erreurs["elements"].contains("cpn.visites"));
  EXPECT_EQ(c.correspondance.elements.count("cpn.risque"), 0u);
  // A code that matches no indicator does not enter the mapping, even with a valid identifier.
  EXPECT_EQ(c.correspondance.elements.count("inconnu.code"), 0u);
}

// `caisse.solde` has an empty combination on purpose: that field is optional, and the export tests
// rely on it.
const CorrespondanceDistrict kCorrespondance = {
    "DiszpKrYNg8",
    "BfMAe6Itzg8",
    {{"naissances.bebes", {"s46m5MS0hxu", "Prlt0C1RF0s"}}, {"caisse.solde", {"GQY2lXrypjO", ""}}}};

TEST(District, EnsembleDeDonneesJsonEtCsv) {
  // Four values for two mapped indicators: `cpn.visites` and `pf.seances` have no element, so they
  // must end up in `nonTransmis`, the zero included. The negative balance is sent as it is.
  const ExportDistrict e =
      exporterDistrict(kCorrespondance, "202611",
                       {{"naissances.bebes", 12}, {"cpn.visites", 40}, {"caisse.solde", -18000}, {"pf.seances", 0}});
  const json ensemble = json::parse(e.json);
  // Values travel as text, and an empty combination removes its key instead of sending an empty
  // string.
  EXPECT_EQ(ensemble, (json{{"dataSet", "BfMAe6Itzg8"},
                            {"period", "202611"},
                            {"orgUnit", "DiszpKrYNg8"},
                            {"dataValues",
                             {{{"dataElement", "s46m5MS0hxu"}, {"categoryOptionCombo", "Prlt0C1RF0s"}, {"value", "12"}},
                              {{"dataElement", "GQY2lXrypjO"}, {"value", "-18000"}}}}}));
  // The CSV keeps its columns whatever is empty: the balance row has three commas before -18000,
  // for two empty combinations, where the births row has two before 12. Each row ends with CRLF,
  // the last one too.
  EXPECT_EQ(e.csv,
            "dataelement,period,orgunit,categoryoptioncombo,attributeoptioncombo,value,storedby,lastupdated,comment,"
            "followup\r\n"
            "s46m5MS0hxu,202611,DiszpKrYNg8,Prlt0C1RF0s,,12,,,,\r\n"
            "GQY2lXrypjO,202611,DiszpKrYNg8,,,-18000,,,,\r\n");
  EXPECT_EQ(e.nombreValeurs, 2u);
  EXPECT_EQ(e.nonTransmis, (std::vector<std::string>{"cpn.visites", "pf.seances"}));
}

TEST(District, ExportRefuseSansUniteNiElementNiIdentifiantValide) {
  // Turns the thrown `Echec` into its message. The fallback text makes an export that wrongly
  // succeeds fail the comparison with a readable value.
  const auto message = [](CorrespondanceDistrict c) {
    try {
      exporterDistrict(c, "202611", {{"naissances.bebes", 1}});
    } catch (const natavia::Echec& e) {
      return e.message;
    }
    return std::string("(accepté)");
  };
  CorrespondanceDistrict sansUnite = kCorrespondance;
  sansUnite.orgUnit.clear();
  EXPECT_EQ(message(sansUnite),
            "Renseignez l'unité d'organisation et l'ensemble de données du district dans Paramètres › District avant "
            "d'exporter.");
  CorrespondanceDistrict sansElement = kCorrespondance;
  sansElement.elements.clear();
  EXPECT_EQ(message(sansElement),
            "Aucun indicateur n'a d'élément de données du district : renseignez-les dans Paramètres › District.");
  CorrespondanceDistrict abimee = kCorrespondance;
  // Still 11 characters, so only the hyphen is wrong. The value exported is `naissances.bebes`,
  // whose identifiers are valid: one bad entry anywhere in the mapping blocks the export.
  abimee.elements["caisse.solde"].dataElement = "GQY2-XrypjO";
  EXPECT_EQ(message(abimee),
            "La correspondance du district contient un identifiant invalide. Corrigez-la dans Paramètres › District.");
}

TEST(District, OperationExportFichiersEtIndicateursNonTransmis) {
  // Two months are given and the last is exported: the period is 202611 and births are worth 7,
  // not 3.
  const json activite = {
      {"mois", {{{"cle", "2026-10"}}, {{"cle", "2026-11"}}}},
      {"indicateurs",
       {{{"code", "naissances.bebes"}, {"valeurs", {3, 7}}}, {{"code", "caisse.solde"}, {"valeurs", {0, 1500}}}}}};
  const json r = appel("export_district", {{"activite", activite},
                                           {"district",
                                            {{"orgUnit", "DiszpKrYNg8"},
                                             {"dataSet", "BfMAe6Itzg8"},
                                             {"elements", {{"naissances.bebes", {{"dataElement", "s46m5MS0hxu"}}}}}}}});
  // Stops here on a refusal, because the reference below needs `resultat` to exist.
  ASSERT_TRUE(r["ok"]) << r.dump();
  const json& e = r["resultat"];
  EXPECT_EQ(e["periode"], "202611");
  EXPECT_EQ(e["nombreValeurs"], 1);
  ASSERT_EQ(e["fichiers"].size(), 2u);
  EXPECT_EQ(e["fichiers"][0]["nomFichier"], "district-dhis2-202611.json");
  EXPECT_EQ(e["fichiers"][1]["nomFichier"], "district-dhis2-202611.csv");
  const json ensemble = json::parse(*natavia::csv::decoderBase64(e["fichiers"][0]["contenuBase64"].get<std::string>()));
  // No combination was given for this element, so none appears.
  EXPECT_EQ(ensemble["dataValues"], (json{{{"dataElement", "s46m5MS0hxu"}, {"value", "7"}}}));
  // The count comes from the full set of indicators, not from the two in `activite`: 59 not sent
  // and 1 sent. Adding an indicator changes this number.
  EXPECT_EQ(e["nonTransmis"].size(), 59u);
  // `cpn.visites` is absent from the activity given above, yet it is listed, with its label and
  // section for display.
  EXPECT_EQ(e["nonTransmis"][0], (json{{"code", "cpn.visites"},
                                       {"libelle", "Visites CPN (toutes)"},
                                       {"rubrique", "Consultations prénatales (CPN)"}}));
}

}  // namespace
