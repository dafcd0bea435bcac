#include <gtest/gtest.h>

#include <string>

#include "core/modules/indicateurs.h"

namespace {

using namespace natavia::modules;
using json = nlohmann::json;

class IndicateursCaisse : public ::testing::Test {
 protected:
  const DefinitionModule& caisse = *trouverModuleParId("module5");

  static json operation(const char* sens, double montant, const char* statut) {
    return {{"type_mouvement", sens}, {"montant_mvt", montant}, {"statut", statut}};
  }

  std::vector<double> valeurs(const json& fiches) const {
    std::vector<double> v;
    for (const auto& i : caisse.indicateurs) v.push_back(calculerIndicateur(i, fiches));
    return v;
  }
};

TEST_F(IndicateursCaisse, EntreesSortiesSoldeEtEncaissees) {
  const json fiches = {operation("Entrée (Recette patiente)", 45000, "Encaissée"),
                       operation("Sortie (Achat kits / Garde)", 18000, "Réglée")};
  EXPECT_EQ(valeurs(fiches), (std::vector<double>{45000, 18000, 27000, 1}));
}

TEST_F(IndicateursCaisse, UneEntreeAnnuleeNeCompteNullePart) {
  const json fiches = {operation("Entrée (Recette patiente)", 45000, "Annulée"),
                       operation("Sortie (Achat kits / Garde)", 18000, "Réglée"),
                       operation("Entrée (Recette patiente)", 500, "encaissée")};
  EXPECT_EQ(valeurs(fiches), (std::vector<double>{500, 18000, -17500, 0}));
}

TEST_F(IndicateursCaisse, SensReconnuSansTenirCompteDeLaCasse) {
  EXPECT_TRUE(estEntree(operation("ENTRÉE", 1, "")));
  EXPECT_TRUE(estEntree(operation("Rentrée", 1, "")));
  EXPECT_FALSE(estEntree(operation("Sortie", 1, "")));
  EXPECT_FALSE(estEntree({{"montant_mvt", 3}}));
}

TEST_F(IndicateursCaisse, CartesMontantsDansLaDeviseEtNegatifs) {
  const json fiches = {operation("Sortie (Achat kits / Garde)", 18000, "Réglée")};
  const json cartes = cartesIndicateurs(caisse, fiches, "FCFA");
  ASSERT_EQ(cartes.size(), 4u);
  EXPECT_EQ(cartes[2],
            (json{{"libelle", "Solde net"}, {"estMontant", true}, {"valeur", -18000}, {"texte", "-18 000 FCFA"}}));
  EXPECT_EQ(cartes[3], (json{{"libelle", "Caisse (Encaissée)"}, {"estMontant", false}, {"valeur", 0}, {"texte", "0"}}));
}

TEST(Indicateurs, ListeVideOuInvalideDonneZero) {
  for (const auto& m : definitionsModules())
    for (const auto& i : m.indicateurs) {
      EXPECT_EQ(calculerIndicateur(i, json::array()), 0) << m.id << " " << i.libelle;
      EXPECT_EQ(calculerIndicateur(i, json("x")), 0);
    }
}

TEST(Indicateurs, Module1SommesHorsAnnuleesEtComptes) {
  const DefinitionModule& m = *trouverModuleParId("module1");
  const json fiches = {
      {{"montant_verse", 5000}, {"reste_a_payer", 0}, {"statut", "Grossesse normale"}},
      {{"montant_verse", ""}, {"reste_a_payer", 5000}, {"statut", "Grossesse à risque"}},
      {{"statut", "Grossesse normale"}},
      "pas une fiche",
  };
  const json cartes = cartesIndicateurs(m, fiches, "CDF");
  EXPECT_EQ(cartes[0]["texte"], "5 000 CDF");
  EXPECT_EQ(cartes[1]["texte"], "5 000 CDF");
  EXPECT_EQ(cartes[2]["valeur"], 2);
  EXPECT_EQ(cartes[3]["valeur"], 4);
  EXPECT_EQ(cartes[3]["libelle"], "Total cpn");
}

TEST(Indicateurs, LesExemplesNeComptentQueSansFicheReelle) {
  const json exemple = {{"montant_verse", 3000}, {"statut", "Évolution favorable"}, {"est_exemple", true}};
  const json reelle = {{"montant_verse", 1000}, {"statut", "Évolution favorable"}, {"est_exemple", false}};
  const DefinitionModule& m = *trouverModuleParId("module3");

  EXPECT_EQ(fichesPourIndicateurs(json{exemple, exemple, reelle}), json::array({reelle}));
  EXPECT_EQ(cartesIndicateurs(m, json{exemple, exemple, reelle}, "FCFA")[0]["texte"], "1 000 FCFA");

  EXPECT_EQ(fichesPourIndicateurs(json{exemple, exemple}).size(), 2u);
  EXPECT_EQ(cartesIndicateurs(m, json{exemple, exemple}, "FCFA")[0]["texte"], "6 000 FCFA");

  const json texteVrai = {{"montant_verse", 7}, {"est_exemple", "true"}};
  EXPECT_EQ(fichesPourIndicateurs(json{exemple, texteVrai}), json::array({texteVrai}));
}

}  // namespace
