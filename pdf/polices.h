// Polices incluses dans l'exécutable : les quatre faces de Roboto, puis DejaVu Sans
// (normale et grasse) pour les écritures que Roboto n'a pas (arabe, n'ko, tifinagh…).
// Correspondance des caractères vers les glyphes, avances et mesures verticales.
// Chargées une fois, immuables ensuite (utilisables depuis plusieurs fils).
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

  // Faux quand la police n'a pas ce caractère.
  bool glyphe(char32_t caractere, Glyphe& sortie) const;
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
  double ascendant_ = 0, descendant_ = 0, capitales_ = 0, angleItalique_ = 0, unites_ = 1000;
  std::array<double, 4> boite_{};
};

// Polices par numéro : 0 à 3 les faces de Roboto dans l'ordre de documents::Face, puis
// DejaVu Sans et DejaVu Sans Bold.
inline constexpr std::size_t kNombrePolices = 6;
const FacePolice& police(std::size_t numero);
const FacePolice& facePolice(documents::Face face);

// Joncteurs, sélecteurs de variante, modificateurs de teinte, commandes : aucun glyphe.
bool invisible(char32_t c);

struct GlypheChoisi {
  std::uint8_t police = 0;
  Glyphe glyphe;
  bool remplace = false;  // aucune police n'a le caractère : carré blanc « □ »
};
// La face de Roboto, sinon DejaVu Sans (grasse pour une face grasse), sinon le carré
// blanc de DejaVu Sans : un caractère n'est jamais dessiné comme un autre.
GlypheChoisi choisirGlyphe(documents::Face face, char32_t c);

}  // namespace natavia::pdf
