#include "pdf/polices.h"

#include <stb/stb_truetype.h>

#include <cmath>
#include <new>

#include "pdf/octets_ttf.h"

extern "C" {
extern const unsigned char natavia_roboto_regular[];
extern const unsigned char natavia_roboto_regular_fin[];
extern const unsigned char natavia_roboto_medium[];
extern const unsigned char natavia_roboto_medium_fin[];
extern const unsigned char natavia_roboto_italic[];
extern const unsigned char natavia_roboto_italic_fin[];
extern const unsigned char natavia_roboto_mediumitalic[];
extern const unsigned char natavia_roboto_mediumitalic_fin[];
}

namespace natavia::pdf {

namespace {

// Table directe des caractères latins, grecs, cyrilliques et de la ponctuation courante.
constexpr char32_t kTailleTable = 0x2200;

bool invisible(char32_t c) {
  return c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x2064) || (c >= 0xFE00 && c <= 0xFE0F) ||
         c == 0xFEFF || (c >= 0xE0000 && c <= 0xE01EF) || (c >= 0x1F3FB && c <= 0x1F3FF) || c < 0x20 || c == 0x7F;
}

std::string_view bloc(const unsigned char* debut, const unsigned char* fin) {
  return {reinterpret_cast<const char*>(debut), static_cast<std::size_t>(fin - debut)};
}

const stbtt_fontinfo* infoDe(const std::vector<std::uint8_t>& brut) {
  return reinterpret_cast<const stbtt_fontinfo*>(brut.data());
}

}  // namespace

FacePolice::FacePolice(std::string_view octets, const char* nomPostScript)
    : octets_(octets), nom_(nomPostScript), info_(sizeof(stbtt_fontinfo)) {
  auto* info = new (info_.data()) stbtt_fontinfo{};
  stbtt_InitFont(info, reinterpret_cast<const unsigned char*>(octets.data()), 0);
  const ttf::Lecteur ttf(octets);
  unites_ = ttf.u16(ttf.table("head") + 18);
  const double echelle = 1000.0 / unites_;
  int asc = 0, desc = 0, ecart = 0;
  stbtt_GetFontVMetrics(info, &asc, &desc, &ecart);
  ascendant_ = asc * echelle;
  descendant_ = desc * echelle;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetFontBoundingBox(info, &x0, &y0, &x1, &y1);
  boite_ = {x0 * echelle, y0 * echelle, x1 * echelle, y1 * echelle};
  const std::size_t os2 = ttf.table("OS/2");
  capitales_ = os2 && ttf.u16(os2) >= 2 ? static_cast<std::int16_t>(ttf.u16(os2 + 88)) * echelle : ascendant_;
  const std::size_t post = ttf.table("post");
  angleItalique_ = post ? static_cast<std::int32_t>(ttf.u32(post + 4)) / 65536.0 : 0;

  chercher(U'?', remplacement_);
  table_.resize(kTailleTable);
  for (char32_t c = 0; c < kTailleTable; ++c) chercher(c, table_[c]);
}

bool FacePolice::chercher(char32_t c, Glyphe& sortie) const {
  const int indice = stbtt_FindGlyphIndex(infoDe(info_), static_cast<int>(c));
  if (indice <= 0) return false;
  sortie = {static_cast<std::uint16_t>(indice), avanceGlyphe(static_cast<std::uint16_t>(indice))};
  return true;
}

std::uint16_t FacePolice::avanceGlyphe(std::uint16_t indice) const {
  int avance = 0, gauche = 0;
  stbtt_GetGlyphHMetrics(infoDe(info_), indice, &avance, &gauche);
  return static_cast<std::uint16_t>(std::lround(avance * 1000.0 / unites_));
}

FacePolice::Rendu FacePolice::glyphe(char32_t c, Glyphe& sortie) const {
  if (c == U'\t') c = U' ';
  if (invisible(c)) return Rendu::Aucun;
  if (c < kTailleTable && table_[c].indice != 0) {
    sortie = table_[c];
    return Rendu::Propre;
  }
  if (c >= kTailleTable && chercher(c, sortie)) return Rendu::Propre;
  sortie = remplacement_;
  return Rendu::Remplace;
}

const FacePolice& facePolice(documents::Face face) {
  static const FacePolice normale(bloc(natavia_roboto_regular, natavia_roboto_regular_fin), "Roboto-Regular");
  static const FacePolice grasse(bloc(natavia_roboto_medium, natavia_roboto_medium_fin), "Roboto-Medium");
  static const FacePolice italique(bloc(natavia_roboto_italic, natavia_roboto_italic_fin), "Roboto-Italic");
  static const FacePolice grasseItalique(bloc(natavia_roboto_mediumitalic, natavia_roboto_mediumitalic_fin),
                                         "Roboto-MediumItalic");
  switch (face) {
    case documents::Face::Grasse: return grasse;
    case documents::Face::Italique: return italique;
    case documents::Face::GrasseItalique: return grasseItalique;
    case documents::Face::Normale: break;
  }
  return normale;
}

}  // namespace natavia::pdf
