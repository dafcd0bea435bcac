/*
 * Follows a number from typing to display. analyserSaisieNombre turns typed text into a JSON
 * number or an empty string, texteSaisieNombre writes a value back into the input box, and
 * formaterPourAffichage adds a currency or unit according to the key, label and type of the field.
 * estChampMontant tells which fields are money, and formaterNombreFrancais handles grouping, the
 * decimal comma and rounding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/formulaire/affichage.h"
#include "core/formulaire/nombres.h"
#include "core/modules/modules.h"

namespace {

using namespace natavia::formulaire;
using json = nlohmann::json;
using natavia::modules::DefinitionChamp;

TEST(SaisieNombre, EspacesRetiresVirguleSelonLeTypeEtRestesVides) {
  struct Cas {
    std::string saisie;
    bool decimal;
    json attendu;
  };
  // Ordinary, no-break and narrow no-break spaces are all removed. For a whole number the comma is
  // dropped like any foreign character, so "25 000,5" becomes 250005; for a decimal it is the
  // separator and gives 25000.5. Remains that form no number, such as "-" or "1-2", yield an empty
  // string and not 0.
  const std::vector<Cas> cas = {
      {"25 000", false, 25000},
      {"25\u00a0000", false, 25000},
      {"25\u202f000", false, 25000},
      {"25 000,5", false, 250005},
      {"25 000,5", true, 25000.5},
      {"12a3", false, 123},
      {"-18", false, -18},
      {"-", false, ""},
      {".", true, ""},
      {"-.", true, ""},
      {"", false, ""},
      {"1-2", false, ""},
      {"1.2.3", true, ""},
  };
  for (const auto& c : cas) EXPECT_EQ(analyserSaisieNombre(c.saisie, c.decimal), c.attendu) << c.saisie;
}

TEST(SaisieNombre, TexteDeLaZoneAvecEtSansFocus) {
  struct Cas {
    json valeur;
    std::string type;
    bool focus;
    std::string attendu;
  };
  // Focus decides the form: bare digits while editing, grouped digits otherwise. Whole numbers are
  // truncated here (-1234.9 gives "-1 234"), decimals keep up to four places, and text that is not
  // a number is returned as it stands instead of being erased.
  const std::vector<Cas> cas = {
      {25000, "montant", false, "25 000"},    {"25000", "entier", false, "25 000"},
      {"25 000", "montant", false, "25 000"}, {25000, "montant", true, "25000"},
      {-1234.9, "entier", false, "-1 234"},   {1234.56789, "decimal", false, "1 234,5679"},
      {"12,5", "decimal", false, "12,5"},     {"", "montant", false, ""},
      {nullptr, "montant", false, ""},        {"abc", "montant", false, "abc"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(texteSaisieNombre(c.valeur, natavia::modules::typeChampNomme(c.type), c.focus), c.attendu)
        << c.valeur.dump();
}

TEST(ChampMontant, TypeMontantOuCleDArgentHorsTauxEtQuantites) {
  struct Cas {
    std::string cle;
    std::string type;
    bool montant;
  };
  // Neither the key nor the type is enough alone: prix_unitaire is money as a decimal but not as
  // text. Case is ignored, and keys such as total_pct or nb_tarifs must stay plain numbers, or a
  // rate or a quantity would be shown with a currency.
  const std::vector<Cas> cas = {
      {"montant_attendu", "montant", true}, {"reste_a_payer", "calcule", true}, {"MONTANT_TOTAL", "entier", true},
      {"prix_unitaire", "decimal", true},   {"prix_unitaire", "texte", false},  {"terme_semaines", "entier", false},
      {"score_apgar", "entier", false},     {"total_pct", "calcule", false},    {"duree_sejour", "entier", false},
      {"poids_bebe_g", "entier", false},    {"nb_tarifs", "entier", false},
  };
  for (const auto& c : cas)
    EXPECT_EQ(estChampMontant(c.cle, natavia::modules::typeChampNomme(c.type)), c.montant) << c.cle << " " << c.type;
}

// The type is given by name and resolved as in the other tests, so the tables can stay readable.
DefinitionChamp champ(std::string cle, std::string libelle, std::string type) {
  DefinitionChamp c;
  c.cle = std::move(cle);
  c.libelle = std::move(libelle);
  c.type = natavia::modules::typeChampNomme(type);
  return c;
}

TEST(FormatAffichage, MontantsTiretsKilometresPourcentagesEtTexte) {
  struct Cas {
    DefinitionChamp champ;
    json valeur;
    std::string attendu;
  };
  // An absent amount shows as "0 FCFA", while other empty fields show a dash. The unit may come
  // from the key alone (kilometrage, labelled "Compteur") or from the label (remise, labelled
  // "Remise (%)"). Grams in a label add no unit.
  const std::vector<Cas> cas = {
      {champ("reste_a_payer", "Reste à régler", "calcule"), 0, "0 FCFA"},
      {champ("montant_attendu", "Tarif CPN", "montant"), "25 000", "25 000 FCFA"},
      {champ("montant_attendu", "Tarif CPN", "montant"), nullptr, "0 FCFA"},
      {champ("montant_attendu", "Tarif CPN", "montant"), -18000, "-18 000 FCFA"},
      {champ("score_apgar", "Apgar /10", "entier"), "", "—"},
      {champ("poids_bebe_g", "Poids (grammes)", "entier"), 3250, "3 250"},
      {champ("kilometrage", "Compteur", "entier"), 148200.4, "148 200 km"},
      {champ("distance", "Distance (km)", "decimal"), 12, "12 km"},
      {champ("taux_pct", "Taux", "decimal"), 12.5, "12,5 %"},
      {champ("remise", "Remise (%)", "entier"), 10, "10 %"},
      {champ("coefficient", "Coefficient", "decimal"), 1234.567, "1 234,57"},
      {champ("patiente_nom", "Nom", "texte"), "  Awa Diallo ", "Awa Diallo"},
      {champ("patiente_nom", "Nom", "texte"), "   ", "—"},
      {champ("date_cpn", "Date visite", "date"), "28/11/2026", "28/11/2026"},
  };
  for (const auto& c : cas) EXPECT_EQ(formaterPourAffichage(c.champ, c.valeur, "FCFA"), c.attendu) << c.champ.cle;
  // The currency suffix comes from the argument, not from the field definition.
  EXPECT_EQ(formaterPourAffichage(champ("montant_mvt", "Montant", "montant"), 1500, "CDF"), "1 500 CDF");
}

TEST(FormatFrancais, GroupesVirguleEtZerosFinauxRetires) {
  EXPECT_EQ(formaterNombreFrancais(1234567.5, 2), "1 234 567,5");
  // A negative value that rounds to zero loses its sign, so "-0" is never shown for it.
  EXPECT_EQ(formaterNombreFrancais(-0.001, 2), "0");
  EXPECT_EQ(formaterNombreFrancais(2.5, 0), "3");
  EXPECT_EQ(formaterNombreFrancais(2.345, 2), "2,35");
  EXPECT_EQ(formaterNombreFrancais(-42, 0), "-42");
}

// Les moitiés se décident sur l'écriture décimale du nombre, quelle que soit sa
// grandeur : aucune valeur ne gagne une unité en s'affichant.
TEST(FormatFrancais, GrandsNombresEtMoitiesExactes) {
  struct Cas {
    double valeur;
    int decimales;
    const char* attendu;
  };
  // 1.005 is stored slightly below its written value, so rounding the binary number would give 1;
  // rounding the decimal writing gives "1,01". Halves move away from zero, hence -2.5 to "-3".
  // 999.995 carries over to 1000,00 and then loses its final zeros. 1e20 exceeds a 64-bit integer,
  // so the digits cannot pass through one.
  const Cas cas[] = {
      {500000000, 0, "500 000 000"},
      {1234567890, 0, "1 234 567 890"},
      {98765.4321, 4, "98 765,4321"},
      {1.005, 2, "1,01"},
      {999.995, 2, "1 000"},
      {0.5, 0, "1"},
      {-2.5, 0, "-3"},
      {0.0001, 2, "0"},
      {123456789.125, 2, "123 456 789,13"},
      {1e20, 0, "100 000 000 000 000 000 000"},
      {4.35, 1, "4,4"},
      {0.000123, 4, "0,0001"},
  };
  for (const Cas& c : cas) EXPECT_EQ(formaterNombreFrancais(c.valeur, c.decimales), c.attendu) << c.valeur;
  // Repeats the first large value through the display path, to check that a whole-number field
  // adds neither a unit nor a rounding step of its own.
  EXPECT_EQ(formaterPourAffichage(champ("poids_bebe_g", "Poids (grammes)", "entier"), 500000000, "FCFA"),
            "500 000 000");
}

}  // namespace
