/*
 * Pins the country list and what choosing a country does to an organisation's settings. A code is
 * first resolved by paysDuCode, which falls back to CG, and the entry found then feeds both the
 * choice label and appliquerPays.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/format/pays.h"

namespace {

using namespace natavia::format;

TEST(Pays, ListeDansLOrdreAvecDesCodesUniques) {
  const auto& liste = listePays();
  ASSERT_EQ(liste.size(), 13u);
  EXPECT_EQ(liste.front().code, "CM");
  EXPECT_EQ(liste.back().code, "CD");
  std::set<std::string> codes;
  // insert() reports false in second when the code is already present, so a duplicate fails here
  // and is named.
  for (const auto& p : liste) EXPECT_TRUE(codes.insert(p.code).second) << p.code;
}

TEST(Pays, CodeInconnuDonneLaRepubliqueDuCongo) {
  for (const char* code : {"", "XX", "cg", "FR"}) {
    const Pays p = paysDuCode(code);
    EXPECT_EQ(p.code, "CG") << code;
    EXPECT_EQ(p.indicatif, "+242");
  }
  EXPECT_EQ(paysDuCode("SN").nom, "Sénégal");
  EXPECT_EQ(paysDuCode("SN").devise, "XOF");
}

TEST(Pays, LibelleDeChoix) {
  EXPECT_EQ(libelleChoixPays(paysDuCode("CM")), "Cameroun (+237 — FCFA)");
  EXPECT_EQ(libelleChoixPays(paysDuCode("CD")), "République démocratique du Congo (+243 — CDF)");
}

TEST(Pays, AppliquerUnPaysRemplaceLesMentionsSaisiesEtGardeLeReste) {
  const nlohmann::json avant = {{"nomOrganisme", "Clinique Espoir"},
                                {"paysCode", "CG"},
                                {"devise", "FCFA"},
                                {"mentionsDroite", "Texte tapé à la main"}};
  // Text typed by hand in mentionsDroite is overwritten; keys unrelated to the country survive.
  const nlohmann::json apres = appliquerPays(paysDuCode("CD"), avant);
  EXPECT_EQ(apres["paysCode"], "CD");
  EXPECT_EQ(apres["devise"], "CDF");
  EXPECT_EQ(apres["mentionsDroite"], "République démocratique du Congo\nDevise : CDF (CDF)");
  EXPECT_EQ(apres["nomOrganisme"], "Clinique Espoir");
  // Null settings count as empty. The mention gives the displayed currency, then its code: FCFA
  // (XAF).
  EXPECT_EQ(appliquerPays(paysDuCode("CG"), nullptr)["mentionsDroite"], "République du Congo\nDevise : FCFA (XAF)");
}

}  // namespace
