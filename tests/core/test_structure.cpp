/*
 * Pins the default organisation record and the merge that lays stored fields over it key by key,
 * with the defaults as the fallback for unusable input.
 */
#include <gtest/gtest.h>

#include "core/structure/structure.h"

namespace {

using natavia::structure::fusionnerStructure;
using natavia::structure::structureParDefaut;
using json = nlohmann::json;

TEST(Structure, ValeursParDefaut) {
  // Equality on the whole object also fails on an extra key, so logoDataUrl must be absent here,
  // not merely empty.
  EXPECT_EQ(structureParDefaut(), (json{{"nomOrganisme", "Mon Entreprise"},
                                        {"niveaux", json::array()},
                                        {"paysCode", "CG"},
                                        {"devise", "FCFA"},
                                        {"mentionsDroite", "République du Congo\nDevise : FCFA (XAF)"},
                                        {"villeSignature", "Brazzaville"},
                                        {"signataireTitre", ""},
                                        {"signataireNom", ""},
                                        {"signataireFonction", "Le Responsable"},
                                        {"afficherLogo", false},
                                        {"apposerSignature", false},
                                        {"apposerCachet", false}}));
}

TEST(Structure, LesChampsStockesLEmportentUnAUn) {
  // logoDataUrl has no default, so finding it afterwards shows that the merge keeps keys the
  // defaults lack.
  const json fusion = fusionnerStructure(
      {{"nomOrganisme", "Maternité La Source"}, {"paysCode", "SN"}, {"logoDataUrl", "data:image/png;base64,AA=="}});
  EXPECT_EQ(fusion["nomOrganisme"], "Maternité La Source");
  EXPECT_EQ(fusion["paysCode"], "SN");
  EXPECT_EQ(fusion["logoDataUrl"], "data:image/png;base64,AA==");
  EXPECT_EQ(fusion["villeSignature"], "Brazzaville");
  EXPECT_EQ(fusion["niveaux"], json::array());
}

TEST(Structure, UneValeurStockeeQuiNEstPasUnObjetLaisseLesDefauts) {
  // The second value is a JSON string whose text looks like an object. It must not be parsed, or
  // nomOrganisme would become x.
  for (const json& stockee :
       {json(nullptr), json("{\"nomOrganisme\":\"x\"}"), json::array({1, 2}), json(42), json(true), json::object()})
    EXPECT_EQ(fusionnerStructure(stockee), structureParDefaut()) << stockee.dump();
}

}  // namespace
