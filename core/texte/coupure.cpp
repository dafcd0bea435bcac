/*
 * Fills each line greedily, remembering the last place where it may break and returning there when
 * a character overflows. The results are index ranges into the text, which is never copied.
 */
#include "core/texte/coupure.h"

namespace natavia::texte {

namespace {

// Absorbs rounding in the summed widths, so a text that fits exactly is not cut.
constexpr double kTolerance = 0.01;

bool blanc(char32_t c) { return c == U' ' || c == U'\t'; }

// Un trait d'union coupe entre deux parties d'un mot, jamais devant un chiffre : « -5 » et
// « 10-12 » restent entiers.
bool coupeApres(std::u32string_view texte, std::size_t i, std::size_t debutLigne) {
  if (texte[i] != U'-' && texte[i] != U'\u2010') return false;
  if (i == debutLigne || blanc(texte[i - 1]) || i + 1 >= texte.size()) return false;
  const char32_t suivant = texte[i + 1];
  return !blanc(suivant) && suivant != U'\n' && !(suivant >= U'0' && suivant <= U'9');
}

}  // namespace

std::vector<LigneCoupee> couperLignes(std::u32string_view texte, const float* largeurs, double largeurUtile) {
  std::vector<LigneCoupee> lignes;
  std::size_t i = 0;
  while (i < texte.size()) {
    const std::size_t debut = i;
    double occupe = 0;
    std::size_t coupure = debut;  // juste après la dernière coupure possible
    while (i < texte.size() && texte[i] != U'\n') {
      if (blanc(texte[i])) {
        occupe += largeurs[i];
        coupure = ++i;
        continue;
      }
      // With widths of 1 and room for 5, "abc def" overflows at "e" and goes back to index 4,
      // giving {0,3} then {4,7}. Requiring i > debut puts at least one character on a line,
      // otherwise a very narrow width would loop forever.
      if (occupe + largeurs[i] > largeurUtile + kTolerance && i > debut) {
        if (coupure > debut) i = coupure;
        break;
      }
      occupe += largeurs[i];
      if (coupeApres(texte, i, debut)) coupure = i + 1;
      ++i;
    }
    std::size_t fin = i;
    if (i < texte.size() && texte[i] == U'\n') ++i;
    while (fin > debut && blanc(texte[fin - 1])) --fin;
    lignes.push_back({debut, fin});
  }
  return lignes;
}

}  // namespace natavia::texte
