// Images des documents (data URL) prêtes pour le PDF : JPEG gardé tel quel,
// les autres formats décodés en pixels avec un masque alpha à part.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace natavia::pdf {

struct ImagePdf {
  int largeur = 0;
  int hauteur = 0;
  bool jpeg = false;    // donnees : le fichier JPEG d'origine
  int composantes = 3;  // 1 gris, 3 RVB
  std::string donnees;  // sinon : pixels bruts, ligne par ligne
  std::string masque;   // alpha, un octet par pixel ; vide si l'image est opaque
};

// Image illisible, abîmée ou d'un format non pris en charge : nullopt.
std::optional<ImagePdf> lireImage(std::string_view dataUrl);

}  // namespace natavia::pdf
