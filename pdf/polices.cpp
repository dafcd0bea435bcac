/*
 * Opens the six embedded fonts with stb_truetype and finds the glyph and width that draw a
 * character. police() builds the faces together on its first call; the constructor scales the
 * font's measures to thousandths of the size and fills a direct table for code points below
 * kTailleTable. choisirGlyphe tries the requested face, then DejaVu, through glyphe, which reads
 * that table or falls back on chercher. Callers share the same const faces, and nothing in the
 * lookup path writes to them.
 */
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
extern const unsigned char natavia_dejavu_normale[];
extern const unsigned char natavia_dejavu_normale_fin[];
extern const unsigned char natavia_dejavu_grasse[];
extern const unsigned char natavia_dejavu_grasse_fin[];
}

namespace natavia::pdf {

namespace {

// Table directe des caractères latins, grecs, cyrilliques, arabes et de la ponctuation courante.
constexpr char32_t kTailleTable = 0x2200;

// Positions in the array built by police(), so they must move with its order.
constexpr std::size_t kSecours = 4, kSecoursGras = 5;
constexpr char32_t kCarreBlanc = 0x25A1;

std::string_view bloc(const unsigned char* debut, const unsigned char* fin) {
  return {reinterpret_cast<const char*>(debut), static_cast<std::size_t>(fin - debut)};
}

const stbtt_fontinfo* infoDe(const std::vector<std::uint8_t>& brut) {
  return reinterpret_cast<const stbtt_fontinfo*>(brut.data());
}

}  // namespace

FacePolice::FacePolice(std::string_view octets, const char* nomPostScript)
    : octets_(octets), nom_(nomPostScript), info_(sizeof(stbtt_fontinfo)) {
  // The stb structure is built inside the byte vector, which keeps its type out of the header. It
  // points into the font bytes, not into the vector, so those bytes must outlive the face.
  auto* info = new (info_.data()) stbtt_fontinfo{};
  stbtt_InitFont(info, reinterpret_cast<const unsigned char*>(octets.data()), 0);
  const ttf::Lecteur ttf(octets);
  // Units per em, needed before the table is filled because avanceGlyphe divides by it. With 2048
  // units, a height of 1024 becomes 500.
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
  // OS/2 holds the capital height from version 2 on; with an older or absent table the ascender
  // stands in for it.
  capitales_ = os2 && ttf.u16(os2) >= 2 ? static_cast<std::int16_t>(ttf.u16(os2 + 88)) * echelle : ascendant_;
  const std::size_t post = ttf.table("post");
  // Signed 16.16 fixed point: 0xFFF40000 reads as -786432, and divided by 65536 gives -12 degrees.
  angleItalique_ = post ? static_cast<std::int32_t>(ttf.u32(post + 4)) / 65536.0 : 0;

  table_.resize(kTailleTable);
  // The result can be ignored: a missing character leaves its entry at index 0, which glyphe
  // reports as absent.
  for (char32_t c = 0; c < kTailleTable; ++c) chercher(c, table_[c]);
}

bool FacePolice::chercher(char32_t c, Glyphe& sortie) const {
  const int indice = stbtt_FindGlyphIndex(infoDe(info_), static_cast<int>(c));
  // Glyph 0 is .notdef, so it means absent; sortie is then left untouched.
  if (indice <= 0) return false;
  sortie = {static_cast<std::uint16_t>(indice), avanceGlyphe(static_cast<std::uint16_t>(indice))};
  return true;
}

std::uint16_t FacePolice::avanceGlyphe(std::uint16_t indice) const {
  int avance = 0, gauche = 0;
  stbtt_GetGlyphHMetrics(infoDe(info_), indice, &avance, &gauche);
  return static_cast<std::uint16_t>(std::lround(avance * 1000.0 / unites_));
}

bool FacePolice::glyphe(char32_t c, Glyphe& sortie) const {
  if (c < kTailleTable) {
    sortie = table_[c];
    return sortie.indice != 0;
  }
  return chercher(c, sortie);
}

const FacePolice& police(std::size_t numero) {
  static const std::array<FacePolice, kNombrePolices> polices = {
      FacePolice(bloc(natavia_roboto_regular, natavia_roboto_regular_fin), "Roboto-Regular"),
      FacePolice(bloc(natavia_roboto_medium, natavia_roboto_medium_fin), "Roboto-Medium"),
      FacePolice(bloc(natavia_roboto_italic, natavia_roboto_italic_fin), "Roboto-Italic"),
      FacePolice(bloc(natavia_roboto_mediumitalic, natavia_roboto_mediumitalic_fin), "Roboto-MediumItalic"),
      FacePolice(bloc(natavia_dejavu_normale, natavia_dejavu_normale_fin), "DejaVuSans"),
      FacePolice(bloc(natavia_dejavu_grasse, natavia_dejavu_grasse_fin), "DejaVuSans-Bold")};
  return polices[numero < kNombrePolices ? numero : 0];
}

const FacePolice& facePolice(documents::Face face) { return police(static_cast<std::size_t>(face)); }

bool invisible(char32_t c) {
  return c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x2064) || (c >= 0xFE00 && c <= 0xFE0F) ||
         c == 0xFEFF || (c >= 0xE0000 && c <= 0xE01EF) || (c >= 0x1F3FB && c <= 0x1F3FF) || c < 0x20 || c == 0x7F;
}

GlypheChoisi choisirGlyphe(documents::Face face, char32_t c) {
  GlypheChoisi choix;
  choix.police = static_cast<std::uint8_t>(face);
  if (police(choix.police).glyphe(c, choix.glyphe)) return choix;
  const bool gras = face == documents::Face::Grasse || face == documents::Face::GrasseItalique;
  choix.police = static_cast<std::uint8_t>(gras ? kSecoursGras : kSecours);
  if (police(choix.police).glyphe(c, choix.glyphe)) return choix;
  // The square comes from the regular DejaVu even for a bold face, and remplace tells the caller
  // that the character was not found.
  choix.police = static_cast<std::uint8_t>(kSecours);
  police(kSecours).glyphe(kCarreBlanc, choix.glyphe);
  choix.remplace = true;
  return choix;
}

}  // namespace natavia::pdf
