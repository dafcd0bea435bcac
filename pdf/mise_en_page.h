// Mise en page : la description des pages devient une suite de pages A4 de
// dessins élémentaires (rectangles, traits, textes en glyphes, images), avec le
// pied de page numéroté une fois le nombre de pages connu.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/documents/definition_pdf.h"
#include "pdf/images.h"

namespace natavia::pdf {

// Un dessin en coordonnées de page, y vers le bas depuis le haut du papier.
struct Dessin {
  enum class Genre : std::uint8_t { Rectangle, Trait, Texte, Image, DebutDecoupe, FinDecoupe };
  Genre genre = Genre::Rectangle;
  documents::Face face = documents::Face::Normale;
  bool rempli = false;  // rectangle : fond
  bool trace = false;   // rectangle : contour
  // Rectangle, image et découpe : boîte ; trait : de (x, y) à (x + l, y + h) ; texte : x et ligne de base y.
  double x = 0, y = 0, l = 0, h = 0;
  double ancre = 0;  // hauteur qui range le dessin dans un morceau de page (sauf rectangles : leur boîte)
  double epaisseur = 0;
  double taille = 0;
  documents::Couleur couleur = 0;  // fond, texte ou trait
  documents::Couleur couleurTrait = 0;
  std::uint32_t debutGlyphes = 0, nombreGlyphes = 0;  // texte : plage dans Document::glyphes
  int image = -1;
};

struct Document {
  double largeur = 0, hauteur = 0;
  std::string titre;
  std::vector<std::vector<Dessin>> pages;
  std::vector<std::uint16_t> glyphes;                           // indices d'origine des polices
  std::array<std::map<std::uint16_t, char32_t>, 4> caracteres;  // par face : glyphe -> caractère
  std::vector<ImagePdf> images;
};

Document mettreEnPage(const documents::DefinitionPdf& definition);

}  // namespace natavia::pdf
