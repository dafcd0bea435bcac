/*
 * Pins down the default structure and the ways of reaching it. An installation with nothing filled
 * in, the default country applied to the defaults, and a stored value that is not an object must
 * each give exactly structureParDefaut. A stored object is merged over those defaults field by
 * field.
 */
#include <gtest/gtest.h>

#include "core/format/pays.h"
#include "core/navigation/installation.h"
#include "core/structure/structure.h"

namespace {

using natavia::structure::fusionnerStructure;
using natavia::structure::structureParDefaut;
using json = nlohmann::json;

// L'identité par défaut et celle d'une installation où rien n'est saisi sont écrites à
// deux endroits : elles ne doivent pas diverger, blancs compris.
TEST(Structure, LesDefautsSontCeuxDUneInstallationSansSaisie) {
  // Blank covers spaces, a tab and the no-break space (bytes C2 A0), and the unknown country "XX"
  // falls back to the default one.
  for (const json& saisie :
       {json{{"identifiant", "awa"}, {"pin", "123456"}}, json{{"identifiant", "awa"},
                                                              {"pin", "123456"},
                                                              {"paysCode", "XX"},
                                                              {"nomOrganisme", "  "},
                                                              {"villeSignature", "\t"},
                                                              {"signataireNom", " "},
                                                              {"signataireFonction", "\xC2\xA0"}}}) {
    const auto installation = natavia::navigation::validerInstallation(saisie);
    // Stops here on a refusal, since the structure is meaningful only for an accepted entry.
    ASSERT_EQ(installation.erreur, "") << saisie;
    EXPECT_EQ(installation.structure, structureParDefaut()) << saisie;
  }
}

// Le pays, la devise et les mentions par défaut sont ceux que donne le choix du pays par défaut.
TEST(Structure, LesDefautsSuiventLePaysParDefaut) {
  const natavia::format::Pays pays = natavia::format::paysDuCode(natavia::format::kCodePaysParDefaut);
  // Applying the default country must change nothing; a default edited in one place alone would
  // show up here.
  EXPECT_EQ(natavia::format::appliquerPays(pays, structureParDefaut()), structureParDefaut());
}

TEST(Structure, LesChampsStockesLEmportentUnAUn) {
  const json fusion = fusionnerStructure(
      {{"nomOrganisme", "Maternité La Source"}, {"paysCode", "SN"}, {"logoDataUrl", "data:image/png;base64,AA=="}});
  EXPECT_EQ(fusion["nomOrganisme"], "Maternité La Source");
  EXPECT_EQ(fusion["paysCode"], "SN");
  EXPECT_EQ(fusion["logoDataUrl"], "data:image/png;base64,AA==");
  // Merging does not apply the country: "SN" is stored, yet the city keeps its default.
  EXPECT_EQ(fusion["villeSignature"], "Brazzaville");
  EXPECT_EQ(fusion["niveaux"], json::array());
}

TEST(Structure, UneValeurStockeeQuiNEstPasUnObjetLaisseLesDefauts) {
  // A string holding JSON text is not parsed: it counts as a string, so its name is ignored.
  for (const json& stockee :
       {json(nullptr), json("{\"nomOrganisme\":\"x\"}"), json::array({1, 2}), json(42), json(true), json::object()})
    EXPECT_EQ(fusionnerStructure(stockee), structureParDefaut()) << stockee.dump();
}

}  // namespace
