/*
 * Pins down how amounts are written in digits and in French words. Both forms round to the whole
 * unit first, so 12.5 gives 13 in digits and "Treize" in words. Input that is not a usable number
 * is shown as zero instead of raising an error. Very large amounts go back from words to grouped
 * digits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "core/format/argent.h"
#include "core/format/montant_lettres.h"

namespace {

using natavia::format::formaterMontant;
using natavia::format::formaterMontantJson;
using natavia::format::montantEnLettres;
using natavia::format::nombreEnLettres;

// valeur is a double, so this table exercises the floating-point path; integer arguments are
// checked in a separate test.
struct CasMontant {
  double valeur;
  const char* attendu;
};

TEST(FormatMonetaire, GroupeParTroisAvecUneEspaceSimpleEtArrondit) {
  // Rounding comes before grouping, so 999.6 gains a thousands separator. -0.4 rounds to zero and
  // must lose its sign. 1e15 is still exact in a double, being below 2^53.
  const CasMontant cas[] = {
      {45000, "45 000 FCFA"},
      {-18000, "-18 000 FCFA"},
      {999.6, "1 000 FCFA"},
      {12.5, "13 FCFA"},
      {0, "0 FCFA"},
      {999, "999 FCFA"},
      {1234567, "1 234 567 FCFA"},
      {-0.4, "0 FCFA"},
      {1e15, "1 000 000 000 000 000 FCFA"},
  };
  for (const auto& c : cas) EXPECT_EQ(formaterMontant(c.valeur), c.attendu) << c.valeur;
  EXPECT_EQ(formaterMontant(1500, "CDF"), "1 500 CDF");
}

TEST(FormatMonetaire, EntiersSansPerteMemeAuxBornes) {
  EXPECT_EQ(formaterMontant(45000), "45 000 FCFA");
  // The magnitude of LLONG_MIN does not fit in a signed long long, so the sign cannot be removed
  // by simply negating the value.
  EXPECT_EQ(formaterMontant(LLONG_MIN), "-9 223 372 036 854 775 808 FCFA");
}

TEST(FormatMonetaire, CeQuiNEstPasUnNombreCompteZero) {
  // Text holding a plain decimal number is accepted, surrounding spaces are ignored, and 2500.4
  // rounds to 2500.
  EXPECT_EQ(formaterMontantJson("5000"), "5 000 FCFA");
  EXPECT_EQ(formaterMontantJson(" 2500.4 "), "2 500 FCFA");
  // "0x10" and "inf" matter because C functions such as strtod accept them as numbers. true must
  // not count as 1, nor an array as its element.
  for (const nlohmann::json& v :
       {nlohmann::json(""), nlohmann::json("abc"), nlohmann::json("0x10"), nlohmann::json("inf"),
        nlohmann::json(nullptr), nlohmann::json(true), nlohmann::json::array({1})})
    EXPECT_EQ(formaterMontantJson(v), "0 FCFA") << v.dump();
  EXPECT_EQ(formaterMontant(std::numeric_limits<double>::quiet_NaN()), "0 FCFA");
  EXPECT_EQ(formaterMontant(std::numeric_limits<double>::infinity()), "0 FCFA");
}

// devise is free text: case and surrounding spaces are ignored, symbols such as € work, XOF reads
// as CFA francs, and an empty text gives CFA francs too.
struct CasLettres {
  double valeur;
  const char* devise;
  const char* attendu;
};

TEST(MontantEnLettres, NombresEtAccordsFrancais) {
  // The cases follow French agreement. "Cent" takes an s in 200, loses it in 201 and before
  // "mille" in 200000, but keeps it before "millions", which is a noun. "De" appears only when the
  // number ends on million or milliard: 1000000 gives "Un million de francs", 1200000 gives "mille
  // francs". It elides before euros. 1000 is "Mille", without "un", and both 0 and 1 keep the
  // currency singular.
  const CasLettres cas[] = {
      {0, "FCFA", "Zéro franc CFA"},
      {1, "FCFA", "Un franc CFA"},
      {2, "FCFA", "Deux francs CFA"},
      {45000, "FCFA", "Quarante-cinq mille francs CFA"},
      {18000, "FCFA", "Dix-huit mille francs CFA"},
      {71, "FCFA", "Soixante et onze francs CFA"},
      {80, "FCFA", "Quatre-vingts francs CFA"},
      {81, "FCFA", "Quatre-vingt-un francs CFA"},
      {91, "FCFA", "Quatre-vingt-onze francs CFA"},
      {97, "FCFA", "Quatre-vingt-dix-sept francs CFA"},
      {21, "FCFA", "Vingt et un francs CFA"},
      {72, "FCFA", "Soixante-douze francs CFA"},
      {180, "FCFA", "Cent quatre-vingts francs CFA"},
      {80000, "FCFA", "Quatre-vingt mille francs CFA"},
      {200000, "FCFA", "Deux cent mille francs CFA"},
      {200, "FCFA", "Deux cents francs CFA"},
      {201, "FCFA", "Deux cent un francs CFA"},
      {300000000, "FCFA", "Trois cents millions de francs CFA"},
      {1000000, "FCFA", "Un million de francs CFA"},
      {-1000000, "FCFA", "Moins un million de francs CFA"},
      {2000000, "CDF", "Deux millions de francs congolais"},
      {1000000, "EUR", "Un million d'euros"},
      {3000000000, "USD", "Trois milliards de dollars américains"},
      {1000000000000, "FCFA", "Mille milliards de francs CFA"},
      {1000001, "FCFA", "Un million un francs CFA"},
      {1200000, "FCFA", "Un million deux cent mille francs CFA"},
      {1000001000, "FCFA", "Un milliard mille francs CFA"},
      {1000, "FCFA", "Mille francs CFA"},
      {1001000, "FCFA", "Un million mille francs CFA"},
      {2000000000, "FCFA", "Deux milliards de francs CFA"},
      {1000000000, "FCFA", "Un milliard de francs CFA"},
      {2001000000, "FCFA", "Deux milliards un million de francs CFA"},
      {-5, "FCFA", "Moins cinq francs CFA"},
      {12.5, "FCFA", "Treize francs CFA"},
      {1500, "CDF", "Mille cinq cents francs congolais"},
      {1, "CDF", "Un franc congolais"},
      {3, " eur ", "Trois euros"},
      {1, "€", "Un euro"},
      {2, "usd", "Deux dollars américains"},
      {1, "$", "Un dollar américain"},
      {2, "XOF", "Deux francs CFA"},
      {2, "", "Deux francs CFA"},
  };
  for (const auto& c : cas) EXPECT_EQ(montantEnLettres(c.valeur, c.devise), c.attendu) << c.valeur << " " << c.devise;
}

TEST(MontantEnLettres, AuDelaDeMilleMilliardsResteLisibleEtSansCrash) {
  EXPECT_EQ(nombreEnLettres(1000000000000ULL), "mille milliards");
  EXPECT_EQ(nombreEnLettres(2500000000000ULL), "deux mille cinq cents milliards");
  // At 2e18 the words give way to grouped digits, but the currency is still spelled out.
  // 2500000000000 above is still written in words, so the switch lies between the two.
  EXPECT_EQ(montantEnLettres(2e18), "2 000 000 000 000 000 000 francs CFA");
  EXPECT_EQ(montantEnLettres(std::nan("")), "Zéro franc CFA");
}

}  // namespace
