// Les quatre faces de Roboto incluses dans l'exécutable : correspondance des
// caractères vers les glyphes, avances et mesures verticales. Chargées une fois,
// immuables ensuite (utilisables depuis plusieurs fils).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/documents/definition_pdf.h"

namespace natavia::pdf {

struct Glyphe {
  std::uint16_t indice = 0;  // glyphe dans la police d'origine
  std::uint16_t avance = 0;  // en millièmes de la taille (largeur PDF)
};

class FacePolice {
 public:
  FacePolice(std::string_view octets, const char* nomPostScript);

  enum class Rendu { Aucun, Propre, Remplace };
  // Glyphe affiché pour un caractère : un caractère absent de la police devient
  // « ? » (Remplace), un caractère invisible (joncteur, sélecteur de variante) aucun glyphe.
  Rendu glyphe(char32_t caractere, Glyphe& sortie) const;
  std::uint16_t avanceGlyphe(std::uint16_t indice) const;

  std::string_view octets() const { return octets_; }
  const char* nomPostScript() const { return nom_; }
  // Millièmes de la taille.
  double ascendant() const { return ascendant_; }
  double descendant() const { return descendant_; }  // négatif
  double hauteurCapitales() const { return capitales_; }
  double angleItalique() const { return angleItalique_; }
  std::array<double, 4> boite() const { return boite_; }

 private:
  bool chercher(char32_t c, Glyphe& sortie) const;

  std::string_view octets_;
  const char* nom_;
  std::vector<std::uint8_t> info_;  // stbtt_fontinfo opaque
  std::vector<Glyphe> table_;       // caractères fréquents, calculés au chargement
  Glyphe remplacement_{};
  double ascendant_ = 0, descendant_ = 0, capitales_ = 0, angleItalique_ = 0, unites_ = 1000;
  std::array<double, 4> boite_{};
};

const FacePolice& facePolice(documents::Face face);

}  // namespace natavia::pdf
