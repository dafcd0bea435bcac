// Coupure d'un paragraphe en lignes d'une largeur donnée : après un blanc, après le trait
// d'union d'un mot composé (« Nguema-Ondo »), et au milieu d'un mot seulement quand aucune
// de ces coupures ne tient dans la ligne.
#pragma once

#include <string_view>
#include <vector>

namespace natavia::texte {

struct LigneCoupee {
  std::size_t debut = 0;
  std::size_t fin = 0;  // exclu ; les blancs de fin de ligne n'en font pas partie
};

// `largeurs[i]` est la largeur du caractère i ; "\n" termine une ligne. Un texte vide n'a
// aucune ligne ; un "\n" final n'en ouvre pas de nouvelle.
std::vector<LigneCoupee> couperLignes(std::u32string_view texte, const float* largeurs, double largeurUtile);

}  // namespace natavia::texte
