/*
 * Exercises the module operations through appel, which takes an operation name and JSON arguments
 * and returns a JSON response. A success is read from "ok" and "resultat", a refusal from "ok" and
 * a French message in "erreur". The cases go from module definitions, new records and computed
 * fields to formatted indicators, then to refused arguments and the currency, country, role and
 * structure helpers. Operations without arguments are called with nullptr.
 */
#include <gtest/gtest.h>

#include "core/api/appel.h"

namespace {

using natavia::noyau::appel;
using json = nlohmann::json;

TEST(OperationsModules, DefinitionsPourLInterface) {
  const json reponse = appel("definitions_modules", nullptr);
  ASSERT_TRUE(reponse["ok"].get<bool>()) << reponse.dump();
  // The size must hold before index 4 is read: on a const json, operator[] does not check the
  // bounds of an array.
  ASSERT_EQ(reponse["resultat"].size(), 5u);
  EXPECT_EQ(reponse["resultat"][4]["table"], "caisse_maternite");
}

TEST(OperationsModules, NouvelleFicheEtCalcul) {
  // The code ends with the last four digits of ms (1764504821234 gives 1234). Its year comes from
  // annee, not from ms, which falls in 2025, so the two inputs disagree on purpose to tell them
  // apart.
  const json nouvelle =
      appel("nouvelle_fiche", {{"moduleId", "module1"},
                               {"maintenant", {{"ms", 1764504821234LL}, {"annee", 2026}, {"mois", 11}, {"jour", 30}}}});
  ASSERT_TRUE(nouvelle["ok"].get<bool>()) << nouvelle.dump();
  EXPECT_EQ(nouvelle["resultat"]["code_cpn"], "CON-2026-1234");
  EXPECT_EQ(nouvelle["resultat"]["date_cpn"], "30/11/2026");

  // An empty text for the amount paid counts as zero, so 5000 remains due.
  const json calcul =
      appel("calculer_fiche", {{"moduleId", "module1"}, {"fiche", {{"montant_attendu", 5000}, {"montant_verse", ""}}}});
  EXPECT_EQ(calcul["resultat"]["reste_a_payer"], 5000);
}

TEST(OperationsModules, IndicateursFormatesDansLaDevise) {
  const json fiches = {
      {{"type_mouvement", "Entrée (Recette patiente)"}, {"montant_mvt", 45000}, {"statut", "Encaissée"}},
      {{"type_mouvement", "Sortie (Achat kits / Garde)"}, {"montant_mvt", 18000}, {"statut", "Réglée"}}};
  // The third indicator is the balance, 45000 in minus 18000 out, hence 27 000. Without "devise"
  // the amounts are shown in FCFA.
  const json reponse = appel("indicateurs", {{"moduleId", "module5"}, {"fiches", fiches}});
  ASSERT_TRUE(reponse["ok"].get<bool>()) << reponse.dump();
  EXPECT_EQ(reponse["resultat"][2]["texte"], "27 000 FCFA");
  EXPECT_EQ(
      appel("indicateurs", {{"moduleId", "module5"}, {"fiches", fiches}, {"devise", "CDF"}})["resultat"][0]["texte"],
      "45 000 CDF");
}

struct CasRefus {
  const char* operation;
  json arguments;
  const char* erreur;
};

TEST(OperationsModules, ArgumentsRefusesAvecUnMessageFrancais) {
  const CasRefus cas[] = {
      {"calculer_fiche", {{"moduleId", "module9"}, {"fiche", json::object()}}, "Module inconnu : « module9 »."},
      {"calculer_fiche", {{"fiche", json::object()}}, "Identifiant de module attendu (moduleId)."},
      {"calculer_fiche", {{"moduleId", "module1"}, {"fiche", "x"}}, "La fiche doit être un objet."},
      {"indicateurs", {{"moduleId", "module1"}, {"fiches", json::object()}}, "Les fiches doivent former une liste."},
      {"indicateurs",
       {{"moduleId", "module1"}, {"fiches", json::array()}, {"devise", 3}},
       "Argument « devise » : texte attendu."},
      {"nouvelle_fiche",
       {{"moduleId", "module1"}},
       "Instant « maintenant » invalide : {ms, annee, mois, jour} entiers attendus."},
  };
  // Both the flag and the exact wording are checked, so rewording a message means changing this
  // table.
  for (const auto& c : cas) {
    const json reponse = appel(c.operation, c.arguments);
    EXPECT_FALSE(reponse["ok"].get<bool>()) << c.operation << " " << c.arguments.dump();
    EXPECT_EQ(reponse["erreur"], c.erreur) << c.operation << " " << c.arguments.dump();
  }
}

TEST(OperationsModules, ArgentPaysRolesEtStructure) {
  EXPECT_EQ(appel("formater_montant", {{"valeur", 45000}})["resultat"], "45 000 FCFA");
  EXPECT_EQ(appel("montant_en_lettres", {{"valeur", 1500}, {"devise", "CDF"}})["resultat"],
            "Mille cinq cents francs congolais");
  EXPECT_EQ(appel("pays", nullptr)["resultat"][0]["libelleChoix"], "Cameroun (+237 — FCFA)");
  // An unknown country code is not an error: it falls back to the entry with prefix +242.
  EXPECT_EQ(appel("pays_du_code", {{"code", "ZZ"}})["resultat"]["indicatif"], "+242");
  EXPECT_EQ(appel("appliquer_pays", {{"code", "CD"}, {"structure", {{"nomOrganisme", "X"}}}})["resultat"]["devise"],
            "CDF");
  // An unknown role still gets an answer, one without the right to write.
  EXPECT_EQ(appel("droits_du_role", {{"role", "inconnu"}})["resultat"]["peutEcrire"], false);
  EXPECT_EQ(appel("libelle_role", {{"role", "operateur"}})["resultat"], "Opérateur");
  // A stored structure that is not an object yields the defaults instead of a failure.
  EXPECT_EQ(appel("fusionner_structure", {{"structure", "cassé"}})["resultat"],
            appel("structure_par_defaut", nullptr)["resultat"]);
}

}  // namespace
