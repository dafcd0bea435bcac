#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/modules/modules.h"
#include "core/modules/regles_auto.h"
#include "outils/essais.h"

namespace {

using namespace natavia::modules;
using json = nlohmann::json;

using natavia::essais::module;

TEST(DefinitionsModules, CinqModulesDansLOrdreRetrouvablesParIdEtParTable) {
  const std::vector<std::pair<std::string, std::string>> attendus = {
      {"module1", "consultations_prenatales"}, {"module2", "registre_accouchements"}, {"module3", "soins_postnataux"},
      {"module4", "planification_familiale"},  {"module5", "caisse_maternite"},
  };
  const auto& definitions = definitionsModules();
  ASSERT_EQ(definitions.size(), attendus.size());
  for (std::size_t i = 0; i < attendus.size(); ++i) {
    EXPECT_EQ(definitions[i].id, attendus[i].first);
    EXPECT_EQ(definitions[i].table, attendus[i].second);
    EXPECT_EQ(trouverModuleParId(attendus[i].first), &definitions[i]);
    EXPECT_EQ(trouverModuleParTable(attendus[i].second), &definitions[i]);
  }
  EXPECT_EQ(trouverModuleParId("module6"), nullptr);
  EXPECT_EQ(trouverModuleParTable("comptes"), nullptr);
}

// Cohérence interne : une faute de frappe dans une clé casserait la liste, le tri
// ou le statut sans autre symptôme.
TEST(DefinitionsModules, ColonnesTriStatutEtExemplesRenvoientADesChampsExistants) {
  for (const auto& m : definitionsModules()) {
    SCOPED_TRACE(m.id);
    for (const auto& cle : m.colonnes) EXPECT_NE(trouverChamp(m, cle), nullptr) << cle;
    EXPECT_NE(trouverChamp(m, m.triDefaut.colonne), nullptr);
    EXPECT_EQ(m.triDefaut.sens, "desc");
    const auto statuts = std::count_if(m.champs.begin(), m.champs.end(),
                                       [](const DefinitionChamp& c) { return c.type == TypeChamp::Statut; });
    EXPECT_EQ(statuts, 1);
    ASSERT_NE(trouverChamp(m, "statut"), nullptr);
    EXPECT_EQ(trouverChamp(m, "statut")->type, TypeChamp::Statut);
    EXPECT_TRUE(m.parametres.is_array() && m.parametres.empty());
    ASSERT_EQ(m.documents.size(), 1u);
    EXPECT_TRUE(m.documents[0].signable);

    ASSERT_EQ(m.exemples.size(), 2u);
    for (const auto& exemple : m.exemples) {
      for (const auto& [cle, valeur] : exemple.items()) EXPECT_NE(trouverChamp(m, cle), nullptr) << cle;
      for (const auto& c : m.champs) {
        if (c.type == TypeChamp::Calcule) continue;
        const json valeur = exemple.value(c.cle, json(""));
        if (c.obligatoire) {
          EXPECT_NE(valeur, json("")) << c.cle;
        }
        if (!c.options.empty()) {
          EXPECT_NE(std::find(c.options.begin(), c.options.end(), valeur.get<std::string>()), c.options.end()) << c.cle;
        }
      }
    }
  }
}

TEST(DefinitionsModules, ExemplesAvecLeursCodesEtStatuts) {
  const std::vector<std::vector<std::string>> codes = {
      {"code_cpn", "CPN-NVA-01", "CPN-NVA-02", "Grossesse normale", "Proche terme"},
      {"code_naissance", "NAI-NVA-01", "NAI-NVA-02", "Sortie autorisée", "Mère & bébé stables"},
      {"code_cpon", "CPON-001", "CPON-002", "Évolution favorable", "Évolution favorable"},
      {"code_pf", "PF-NVA-01", "PF-NVA-02", "Adhésion active", "Renouvellement"},
      {"numero_recu", "QUI-NVA-01", "QUI-NVA-02", "Encaissée", "Réglée"},
  };
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const json exemples = exemplesDuModule(definitionsModules()[i]);
    EXPECT_EQ(exemples[0][codes[i][0]], codes[i][1]);
    EXPECT_EQ(exemples[1][codes[i][0]], codes[i][2]);
    EXPECT_EQ(exemples[0]["statut"], codes[i][3]);
    EXPECT_EQ(exemples[1]["statut"], codes[i][4]);
  }
  const json caisse = exemplesDuModule(module("module5"));
  EXPECT_EQ(caisse[0]["montant_mvt"], 45000);
  EXPECT_EQ(caisse[1]["montant_mvt"], 18000);
  for (const auto& exemple : exemplesDuModule(module("module1")))
    EXPECT_EQ(calculerChampsCalcules(module("module1"), exemple)["reste_a_payer"], 0);
}

TEST(DefinitionsModules, IndexDesTables) {
  const std::vector<std::string> debut = {"cree_le", "est_exemple", "est_formation"};
  const std::vector<std::vector<std::string>> suites = {
      {"code_cpn", "date_cpn", "patiente_nom", "rang_cpn"},
      {"code_naissance", "date_accouchement", "mere_nom", "voie_accouchement"},
      {"code_cpon", "date_visite", "mere_enfant", "delai_postnatal"},
      {"code_pf", "date_consultation", "beneficiaire_nom", "methode_choisie"},
      {"numero_recu", "date_operation", "type_mouvement", "rubrique_maternite"},
  };
  for (std::size_t i = 0; i < suites.size(); ++i) {
    std::vector<std::string> attendu = debut;
    attendu.insert(attendu.end(), suites[i].begin(), suites[i].end());
    EXPECT_EQ(indexDeTable(definitionsModules()[i]), attendu);
  }
}

TEST(DefinitionsModules, IndexSansNomVideNiDoublon) {
  DefinitionModule m;
  m.colonnes = {"est_exemple", "", "code", "code", "date"};
  EXPECT_EQ(indexDeTable(m), (std::vector<std::string>{"cree_le", "est_exemple", "est_formation", "code"}));
  m.colonnes.clear();
  EXPECT_EQ(indexDeTable(m).size(), 3u);
}

struct CasReste {
  json attendu;
  json verse;
  json reste;
};

TEST(ChampsCalcules, ResteARegler) {
  const CasReste cas[] = {
      {5000, 7000, 0}, {5000, "", 5000},         {5000, nullptr, 5000},  {"5000", "1500", 3500},
      {"abc", 100, 0}, {5000, "beaucoup", 5000}, {2500.5, 1000, 1500.5}, {true, 0, 0},
  };
  const DefinitionModule& m = module("module1");
  for (const auto& c : cas) {
    json fiche = {{"montant_attendu", c.attendu}, {"patiente_nom", "Gestante"}};
    if (!c.verse.is_null()) fiche["montant_verse"] = c.verse;
    const json calculee = calculerChampsCalcules(m, fiche);
    EXPECT_EQ(calculee["reste_a_payer"], c.reste) << fiche.dump();
    EXPECT_EQ(calculee["patiente_nom"], "Gestante");
  }
  EXPECT_EQ(calculerChampsCalcules(m, {{"reste_a_payer", 99}})["reste_a_payer"], 0);
  EXPECT_EQ(calculerChampsCalcules(m, "pas un objet"), (json{{"reste_a_payer", 0}}));
  EXPECT_EQ(calculerChampsCalcules(module("module2"), {{"mere_nom", "M"}}), (json{{"mere_nom", "M"}}));
}

TEST(ReglesAuto, NouvelleFicheModule1) {
  const Maintenant maintenant{1764504821234LL, 2026, 3, 7};
  const json fiche = nouvelleFiche(module("module1"), maintenant);
  EXPECT_EQ(fiche["code_cpn"], "CON-2026-1234");
  EXPECT_EQ(fiche["date_cpn"], "07/03/2026");
  EXPECT_EQ(fiche["rang_cpn"], "CPN 1");
  EXPECT_EQ(fiche["statut"], "Grossesse normale");
  EXPECT_EQ(fiche["patiente_nom"], "");
  EXPECT_EQ(fiche["montant_attendu"], "");
  EXPECT_EQ(fiche.size(), module("module1").champs.size());
}

TEST(ReglesAuto, CodesEtDates) {
  const Maintenant ancien{7, 2026, 12, 31};
  EXPECT_EQ(valeurAuto(RegleAuto{RegleAuto::Genre::code, "REC"}, ancien), "REC-2026-0007");
  const json pf = nouvelleFiche(module("module4"), ancien);
  EXPECT_EQ(pf["date_consultation"], "31/12/2026");
  EXPECT_EQ(pf["date_prochain_rdv"], "31/12/2026");
  EXPECT_EQ(pf["code_pf"], "PLA-2026-0007");
}

TEST(ReglesAuto, InstantLuDepuisJson) {
  const auto lu = maintenantDepuisJson({{"ms", 1764504821234LL}, {"annee", 2026}, {"mois", 11}, {"jour", 30}});
  ASSERT_TRUE(lu.has_value());
  EXPECT_EQ(lu->ms, 1764504821234LL);
  EXPECT_EQ(dateDuJour(*lu), "30/11/2026");
  for (const json& invalide :
       {json(nullptr), json{{"ms", 1}, {"annee", 2026}, {"mois", 13}, {"jour", 1}},
        json{{"ms", 1}, {"annee", 2026}, {"mois", 1}}, json{{"ms", "1"}, {"annee", 2026}, {"mois", 1}, {"jour", 1}}})
    EXPECT_FALSE(maintenantDepuisJson(invalide).has_value()) << invalide.dump();
}

TEST(DefinitionEnJson, ReglesDecritesCommeDesDonnees) {
  const json definition = definitionEnJson(module("module1"));
  EXPECT_EQ(definition["nom"], "Consultations prénatales (CPN)");
  EXPECT_EQ(definition["triDefaut"], (json{{"colonne", "date_cpn"}, {"sens", "desc"}}));
  const json& champs = definition["champs"];
  ASSERT_EQ(champs.size(), 11u);
  EXPECT_EQ(champs[0], (json{{"cle", "code_cpn"},
                             {"libelle", "N° dossier CPN"},
                             {"type", "texte"},
                             {"obligatoire", true},
                             {"court", true},
                             {"auto", {{"genre", "code"}, {"prefixe", "CON"}}}}));
  EXPECT_EQ(champs[1]["auto"], (json{{"genre", "aujourdhui"}}));
  EXPECT_EQ(champs[8]["calcule"], (json{{"nom", "ecart_positif"}, {"champs", {"montant_attendu", "montant_verse"}}}));
  EXPECT_FALSE(champs[8]["obligatoire"].get<bool>());
  EXPECT_FALSE(champs[2].contains("options"));
  EXPECT_EQ(definition["indicateurs"][1]["formule"],
            (json{{"genre", "somme"}, {"champ", "reste_a_payer"}, {"nonAnnulees", true}, {"mouvement", "tous"}}));
  EXPECT_EQ(
      definition["documents"][0],
      (json{{"id", "fiche-cpn-a4"}, {"nom", "Fiche de suivi prénatal CPN A4"}, {"format", "A4"}, {"signable", true}}));
  EXPECT_EQ(definition["exemples"], module("module1").exemples);
  EXPECT_EQ(definitionsEnJson().size(), 5u);
}

// Le nom d'un type est le contrat avec la page : chaque nom revient au même type,
// et un nom inconnu venu d'une page se lit comme un texte.
TEST(DefinitionsModules, TypesDeChampParLeurNom) {
  const std::pair<const char*, TypeChamp> cas[] = {
      {"texte", TypeChamp::Texte},     {"textarea", TypeChamp::TexteLong}, {"date", TypeChamp::Date},
      {"select", TypeChamp::Choix},    {"statut", TypeChamp::Statut},      {"entier", TypeChamp::Entier},
      {"decimal", TypeChamp::Decimal}, {"montant", TypeChamp::Montant},    {"calcule", TypeChamp::Calcule},
  };
  for (const auto& [nom, type] : cas) {
    EXPECT_EQ(typeChampNomme(nom), type) << nom;
    EXPECT_STREQ(nomTypeChamp(type), nom);
  }
  for (const char* inconnu : {"", "checkbox", "Montant"})
    EXPECT_EQ(typeChampNomme(inconnu), TypeChamp::Texte) << inconnu;
  EXPECT_EQ(definitionEnJson(module("module1"))["champs"][0]["type"], "texte");
}

}  // namespace
