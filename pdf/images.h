// Images des documents (data URL) prêtes pour le PDF : JPEG gardé tel quel, les autres
// formats décodés en pixels compressés (Flate) avec un masque alpha à part. Les mêmes
// visuels reviennent dans chaque document (logo de l'organisation, images de l'éditeur) :
// les dernières images lues sont gardées, décodées et compressées une seule fois.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace natavia::pdf {

struct ImagePdf {
  int largeur = 0;
  int hauteur = 0;
  bool jpeg = false;    // donnees : le fichier JPEG d'origine
  int composantes = 3;  // 1 gris, 3 RVB
  std::string donnees;  // sinon : pixels ligne par ligne, compressés (Flate)
  std::string masque;   // alpha, un octet par pixel, compressé ; vide si l'image est opaque
};

// Image illisible, abîmée ou d'un format non pris en charge : nullptr. Utilisable depuis
// plusieurs fils.
std::shared_ptr<const ImagePdf> lireImage(std::string_view dataUrl);

// Flux Flate (zlib) ; ne lève que sur manque de mémoire.
std::string compresserFlate(std::string_view donnees);

}  // namespace natavia::pdf
