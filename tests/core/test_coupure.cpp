#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/texte/casse.h"
#include "core/texte/coupure.h"

namespace {

using natavia::texte::couperLignes;

// Chaque caractère large d'une unité : la largeur utile est un nombre de caractères.
std::vector<std::string> lignes(const std::string& utf8, double largeur) {
  const std::u32string texte = natavia::texte::versPointsDeCode(utf8);
  const std::vector<float> largeurs(texte.size(), 1.0f);
  std::vector<std::string> sortie;
  for (const auto& l : couperLignes(texte, largeurs.data(), largeur))
    sortie.push_back(natavia::texte::versUtf8(std::u32string_view(texte).substr(l.debut, l.fin - l.debut)));
  return sortie;
}

struct CasCoupure {
  const char* texte;
  double largeur;
  std::vector<std::string> attendu;
};

TEST(CoupureDesLignes, TraitDUnionAvantLeMilieuDuMot) {
  const CasCoupure cas[] = {
      {"Nguema-Ondo", 8, {"Nguema-", "Ondo"}},
      {"Marie-Claire Nguema-Ondo", 10, {"Marie-", "Claire", "Nguema-", "Ondo"}},
      {"Marie-Claire Nguema-Ondo", 14, {"Marie-Claire", "Nguema-Ondo"}},
      {"Mbemba-Nzaou-Kialo", 13, {"Mbemba-Nzaou-", "Kialo"}},
      {"Mbemba-Nzaou-Kialo", 8, {"Mbemba-", "Nzaou-", "Kialo"}},
      {"Ép. Loemba-Tchicaya", 12, {"Ép. Loemba-", "Tchicaya"}},
      // Sans coupure possible, le mot est coupé là où la ligne est pleine.
      {"Nkounkoumbissa", 6, {"Nkounk", "oumbis", "sa"}},
      {"Nguema-Mbadinga", 5, {"Nguem", "a-", "Mbadi", "nga"}},
      // Un trait d'union n'est pas une coupure devant un chiffre, après un blanc ni en fin de texte.
      {"Reste -5000 FCFA", 9, {"Reste", "-5000", "FCFA"}},
      {"Séjour 10-12 jours", 10, {"Séjour", "10-12", "jours"}},
      {"Lots A-12-B", 8, {"Lots", "A-12-B"}},
      {"Aller -", 6, {"Aller", "-"}},
      {"Jean- Pierre", 6, {"Jean-", "Pierre"}},
      // Les blancs restent des coupures ; retours à la ligne respectés.
      {"Forfait accouchement", 20, {"Forfait accouchement"}},
      {"Forfait   accouchement", 10, {"Forfait", "accoucheme", "nt"}},
      {"Ligne 1\nLigne-deux", 7, {"Ligne 1", "Ligne-", "deux"}},
      {"\n", 5, {""}},
      {"", 5, {}},
  };
  for (const auto& c : cas) EXPECT_EQ(lignes(c.texte, c.largeur), c.attendu) << c.texte << " / " << c.largeur;
}

}  // namespace
