// Écran du journal et son rapport A4, tels que la page les reçoit du noyau.
#include <gtest/gtest.h>

#include <string>

#include "core/api/appel.h"

namespace {

using json = nlohmann::json;
using natavia::noyau::appel;

json entree(int n) {
  // 60 letters plus four digits make the 64 characters of a SHA-256 in hexadecimal, as long as n
  // stays below 9000. Entry 2 ends in "1002", so entries differ only in their tail and share the
  // shortened prefix.
  const std::string hash = std::string(60, 'a') + std::to_string(1000 + n);
  return {{"id", "e" + std::to_string(n)},
          {"horodatage", "2026-03-05T08:15:4" + std::to_string(n % 10) + ".317Z"},
          {"utilisateur", "sage.femme"},
          {"action", "CREATION"},
          {"cible", "module1:f" + std::to_string(n)},
          {"hash_courant", hash}};
}

TEST(EcranJournal, LignesEtEmpreintes) {
  const json vue = appel("vue_journal", {{"entrees", {entree(2)}}})["resultat"];
  EXPECT_TRUE(vue["documentsActifs"].get<bool>());
  const json& l = vue["lignes"][0];
  // The display form replaces "T" with a space and drops the milliseconds and the "Z".
  EXPECT_EQ(l["horodatage"], "2026-03-05 08:15:42");
  // The screen shows the first 10 characters, while `hash` keeps all 64 for copying.
  EXPECT_EQ(l["empreinte"], "aaaaaaaaaa");
  EXPECT_EQ(l["hash"].get<std::string>().size(), 64u);
  EXPECT_EQ(l["infobulle"], "Copier l'empreinte intégrale : " + entree(2)["hash_courant"].get<std::string>());

  // An empty journal turns the documents off.
  EXPECT_FALSE(appel("vue_journal", {{"entrees", json::array()}})["resultat"]["documentsActifs"].get<bool>());
}

TEST(EcranJournal, RapportA4) {
  const json tete = {{"total", 200}, {"hash", std::string(64, 'c')}};
  const json base = {{"entrees", {entree(2), entree(1)}},
                     {"tete", tete},
                     {"structure", {{"nomOrganisme", "Maternité Espoir"}}},
                     {"date", "05/03/2026"}};
  const json doc = appel("document_journal", base)["resultat"];
  EXPECT_EQ(doc["titre"], "Journal d'audit chaîné SHA-256");
  // The subtitle counts the entries passed in, 2, not the 200 announced by the journal head.
  EXPECT_EQ(doc["sousTitre"], "2 opération(s) horodatées et scellées");
  EXPECT_EQ(doc["reference"], "AUD-NVA");
  EXPECT_EQ(doc["orientation"], "landscape");
  EXPECT_TRUE(doc["signable"].get<bool>());
  EXPECT_EQ(doc["structure"]["nomOrganisme"], "Maternité Espoir");
  ASSERT_EQ(doc["lignes"].size(), 2u);
  // The report prints 16 characters of the hash where the screen shows 10.
  EXPECT_EQ(doc["lignes"][0],
            json({"2026-03-05 08:15:42", "sage.femme", "CREATION", "module1:f2", "aaaaaaaaaaaaaaaa"}));
  // The head is printed as total, colon, full hash.
  EXPECT_EQ(doc["pairesFiche"][0]["valeur"], "200:" + std::string(64, 'c'));

  json verifie = base;
  // When a verification message is supplied, it replaces the count in the subtitle. Likewise the
  // orientation given here overrides the landscape default.
  verifie["verification"] = "Chaîne SHA-256 intacte (200 entrées).";
  verifie["orientation"] = "portrait";
  const json doc2 = appel("document_journal", verifie)["resultat"];
  EXPECT_EQ(doc2["sousTitre"], "Chaîne SHA-256 intacte (200 entrées).");
  EXPECT_EQ(doc2["orientation"], "portrait");
}

}  // namespace
