// Mise en page : la description des pages devient une suite de pages A4 de
// dessins élémentaires (rectangles, traits, textes en glyphes, images), avec le
// pied de page numéroté une fois le nombre de pages connu.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/documents/definition_pdf.h"
#include "pdf/images.h"
#include "pdf/polices.h"

namespace natavia::pdf {

// Un dessin en coordonnées de page, y vers le bas depuis le haut du papier.
struct Dessin {
  enum class Genre : std::uint8_t { Rectangle, Trait, Texte, Image, DebutDecoupe, FinDecoupe };
  Genre genre = Genre::Rectangle;
  std::uint8_t police = 0;  // texte : numéro de la police (pdf/polices.h)
  bool rempli = false;      // rectangle : fond
  bool trace = false;       // rectangle : contour
  // Rectangle, image et découpe : boîte ; trait : de (x, y) à (x + l, y + h) ; texte : x et ligne de base y.
  double x = 0, y = 0, l = 0, h = 0;
  double ancre = 0;  // hauteur qui range le dessin dans un morceau de page (sauf rectangles : leur boîte)
  double epaisseur = 0;
  double taille = 0;
  documents::Couleur couleur = 0;  // fond, texte ou trait
  documents::Couleur couleurTrait = 0;
  std::uint32_t debutGlyphes = 0, nombreGlyphes = 0;  // texte : plage dans Document::codes
  int image = -1;
};

// Codes d'une police dans le PDF, à partir de 1 : chacun dessine un glyphe et porte le texte
// qu'il représente, si bien qu'un même glyphe (le carré des caractères sans glyphe, une
// ligature) rend à la copie ou à la recherche le texte exact de chaque occurrence.
struct CodesPolice {
  std::vector<std::uint16_t> glyphes;  // code - 1 -> glyphe de la police d'origine
  std::vector<std::u32string> textes;  // code - 1 -> texte représenté
  std::unordered_map<std::uint64_t, std::uint16_t> index;

  std::uint16_t code(std::uint16_t glyphe, char32_t texte, char32_t suite = 0);
};

struct Document {
  double largeur = 0, hauteur = 0;
  std::string titre;
  std::vector<std::vector<Dessin>> pages;
  std::vector<std::uint16_t> codes;  // codes des textes, dans l'ordre des dessins
  std::array<CodesPolice, kNombrePolices> polices;
  std::vector<std::shared_ptr<const ImagePdf>> images;
};

Document mettreEnPage(const documents::DefinitionPdf& definition);

}  // namespace natavia::pdf
