/*
 * Turns a document definition into the bytes of a complete PDF. ecrirePdf lays the definition out,
 * then writes fonts, images, resources and pages into one Fichier, which appends to a single
 * string and notes where each object starts. Objects refer to one another by number, so numbers
 * are reserved ahead of writing, and the cross-reference table comes last, from the noted
 * positions. Peintre turns the drawings of a page into operators, naming fonts and images by the
 * same indices that ecrirePdf puts in the resources.
 */
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/produit/constantes.h"
#include "core/texte/casse.h"
#include "pdf/images.h"
#include "pdf/mise_en_page.h"
#include "pdf/octets_ttf.h"
#include "pdf/pdf.h"
#include "pdf/polices.h"
#include "pdf/sous_ensemble.h"

namespace natavia::pdf {

namespace {

namespace doc = natavia::documents;

// Rounds to hundredths and drops trailing zeros: 12.5 becomes 1250, then "12.5", and 0.07 becomes
// 7, then "0.07". The sign is read after rounding, so -0.004 gives "0" and not "-0".
void nombre(std::string& s, double v) {
  long long n = std::llround(v * 100);
  if (n < 0) {
    s += '-';
    n = -n;
  }
  char tampon[24];
  const auto fin = std::to_chars(tampon, tampon + sizeof tampon, n / 100).ptr;
  s.append(tampon, fin);
  const int reste = static_cast<int>(n % 100);
  if (reste) {
    s += '.';
    s += static_cast<char>('0' + reste / 10);
    if (reste % 10) s += static_cast<char>('0' + reste % 10);
  }
}

void entier(std::string& s, long long v) {
  char tampon[24];
  const auto fin = std::to_chars(tampon, tampon + sizeof tampon, v).ptr;
  s.append(tampon, fin);
}

const std::array<std::string, 256>& composantes() {
  // Thousandths without trailing zeros: 128 gives "0.502", and 51 gives "0.200", cut to "0.2".
  // Adding 1000 and dropping the first digit keeps the leading zeros, as in "0.004" for 1.
  static const std::array<std::string, 256> table = [] {
    std::array<std::string, 256> t;
    for (int i = 0; i < 256; ++i) {
      const long milliemes = std::lround(i * 1000.0 / 255);
      std::string v = milliemes == 1000 ? "1" : "0." + std::to_string(1000 + milliemes).substr(1);
      while (v.size() > 1 && v.find('.') != std::string::npos && (v.back() == '0' || v.back() == '.')) v.pop_back();
      t[static_cast<std::size_t>(i)] = v;
    }
    return t;
  }();
  return table;
}

// Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7; higher bits are ignored. 0xFF8000
// gives "1 0.502 0" before the operator.
void couleur(std::string& s, doc::Couleur c, const char* operateur) {
  const auto& t = composantes();
  s += t[(c >> 16) & 0xFF];
  s += ' ';
  s += t[(c >> 8) & 0xFF];
  s += ' ';
  s += t[c & 0xFF];
  s += operateur;
}

void hex16(std::string& s, std::uint16_t v) {
  static const char chiffres[] = "0123456789ABCDEF";
  s += chiffres[(v >> 12) & 0xF];
  s += chiffres[(v >> 8) & 0xF];
  s += chiffres[(v >> 4) & 0xF];
  s += chiffres[v & 0xF];
}

void utf16(std::string& s, char32_t c) {
  // Beyond 16 bits a surrogate pair is needed: U+1F600 less 0x10000 leaves 0xF600, whose upper
  // bits give D83D and lower ten bits DE00.
  if (c >= 0x10000) {
    c -= 0x10000;
    hex16(s, static_cast<std::uint16_t>(0xD800 + (c >> 10)));
    hex16(s, static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)));
  } else {
    hex16(s, static_cast<std::uint16_t>(c));
  }
}

// Texte PDF en UTF-16BE avec marque d'ordre, écrit en hexadécimal : aucun caractère ne peut fermer la chaîne.
std::string texteUtf16(const std::string& utf8) {
  std::string s = "<FEFF";
  for (char32_t c : texte::versPointsDeCode(utf8)) utf16(s, c);
  return s + ">";
}

// Each reserved number must be written through objet or flux before terminer, or its table entry
// keeps position 0. The order of writing is free, since the table follows the numbers.
class Fichier {
 public:
  Fichier() { sortie_ = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"; }

  int reserver() {
    positions_.push_back(0);
    return static_cast<int>(positions_.size());
  }

  void objet(int n, const std::string& contenu) {
    ouvrir(n);
    sortie_ += contenu;
    sortie_ += "\nendobj\n";
  }

  // Flux compressé ; `dictionnaire` sans chevrons, sans /Length ni /Filter.
  void flux(int n, const std::string& dictionnaire, std::string_view donnees, bool compresser = true) {
    // Compression comes first because /Length, written ahead of the data, must give the compressed
    // size. Without compression, the caller names in the dictionary the filter the bytes already
    // carry.
    const std::string corps = compresser ? compresserFlate(donnees) : std::string(donnees);
    ouvrir(n);
    sortie_ += "<<";
    sortie_ += dictionnaire;
    if (compresser) sortie_ += " /Filter /FlateDecode";
    sortie_ += " /Length ";
    entier(sortie_, static_cast<long long>(corps.size()));
    sortie_ += ">>\nstream\n";
    sortie_ += corps;
    sortie_ += "\nendstream\nendobj\n";
  }

  std::string terminer(int racine, int info) {
    const std::size_t xref = sortie_.size();
    sortie_ += "xref\n0 ";
    entier(sortie_, static_cast<long long>(positions_.size() + 1));
    sortie_ += "\n0000000000 65535 f \n";
    for (std::size_t p : positions_) {
      char ligne[24];
      // A table entry is exactly 20 bytes, the space before the line feed included: readers work
      // out its place from the object number.
      std::snprintf(ligne, sizeof ligne, "%010zu 00000 n \n", p);
      sortie_ += ligne;
    }
    // Identifiant tiré du contenu : le même document donne le même fichier.
    std::uint64_t h1 = 1469598103934665603ull, h2 = 1099511628211ull;
    for (unsigned char c : sortie_) {
      h1 = (h1 ^ c) * 1099511628211ull;
      h2 = (h2 + c) * 6364136223846793005ull + 1442695040888963407ull;
    }
    char id[40];
    std::snprintf(id, sizeof id, "%016llX%016llX", static_cast<unsigned long long>(h1),
                  static_cast<unsigned long long>(h2));
    sortie_ += "trailer\n<< /Size ";
    entier(sortie_, static_cast<long long>(positions_.size() + 1));
    sortie_ += " /Root " + std::to_string(racine) + " 0 R /Info " + std::to_string(info) + " 0 R /ID [<" + id + "> <" +
               id + ">] >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    // Hands the buffer over without a copy, so this must be the last call on the object.
    return std::move(sortie_);
  }

 private:
  void ouvrir(int n) {
    // Noted before anything is written: the table must point at the first digit of the object
    // number.
    positions_[static_cast<std::size_t>(n - 1)] = sortie_.size();
    entier(sortie_, n);
    sortie_ += " 0 obj\n";
  }

  std::string sortie_;
  std::vector<std::size_t> positions_;
};

// A subset font carries a tag of six capitals before its name. Hashing the original glyph numbers
// gives the same tag for the same list; the loop writes the hash in base 26, lowest digit first,
// so 27 would give BBAAAA.
std::string etiquette(const SousEnsemble& s) {
  std::uint32_t h = 2166136261u;
  for (std::uint16_t g : s.origines) h = (h ^ g) * 16777619u;
  std::string tag;
  for (int i = 0; i < 6; ++i, h /= 26) tag += static_cast<char>('A' + h % 26);
  return tag;
}

std::string cmapUnicode(const CodesPolice& codes) {
  std::string s =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  const std::size_t n = codes.textes.size();
  // A bfchar block holds at most 100 entries: 250 codes give blocks of 100, 100 and 50.
  for (std::size_t i = 0; i < n; i += 100) {
    const std::size_t fin = std::min(n, i + 100);
    entier(s, static_cast<long long>(fin - i));
    s += " beginbfchar\n";
    for (std::size_t k = i; k < fin; ++k) {
      s += '<';
      // Codes start at 1, so entry k belongs to code k + 1: if the first stands for "A", the line
      // is <0001> <0041>. A text of several characters is written whole.
      hex16(s, static_cast<std::uint16_t>(k + 1));
      s += "> <";
      for (char32_t c : codes.textes[k]) utf16(s, c);
      s += ">\n";
    }
    s += "endbfchar\n";
  }
  s += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return s;
}

// Police de type 0 dont les codes (pdf/mise_en_page.h) mènent aux glyphes du sous-ensemble
// par une table CIDToGIDMap, et à leur texte par ToUnicode.
int ecrirePolice(Fichier& f, const FacePolice& police, const CodesPolice& codes) {
  std::map<std::uint16_t, char32_t> caracteres;  // glyphe -> premier caractère, pour la table cmap
  // Needs a non-empty text for each code. If two codes share a glyph, emplace keeps the first
  // character met.
  for (std::size_t k = 0; k < codes.glyphes.size(); ++k) caracteres.emplace(codes.glyphes[k], codes.textes[k][0]);
  const SousEnsemble sousEnsemble = construireSousEnsemble(police.octets(), caracteres);
  const std::string nom = "/" + etiquette(sousEnsemble) + "+" + police.nomPostScript();

  const int objet = f.reserver();
  const int cid = f.reserver(), descripteur = f.reserver(), fichier = f.reserver(), unicode = f.reserver(),
            correspondance = f.reserver();
  f.objet(objet, "<< /Type /Font /Subtype /Type0 /BaseFont " + nom + " /Encoding /Identity-H /DescendantFonts [" +
                     std::to_string(cid) + " 0 R] /ToUnicode " + std::to_string(unicode) + " 0 R >>");
  // Widths, glyph map and ToUnicode all follow the order of codes.glyphes: /W starts at code 1,
  // and entry k sits at byte 2(k + 1) of the map. Changing one order alone would give wrong
  // glyphs, spacing or copied text.
  std::string largeurs = "[1 [";
  std::string versGlyphes(2, '\0');  // le code 0 reste .notdef
  for (std::uint16_t glyphe : codes.glyphes) {
    entier(largeurs, police.avanceGlyphe(glyphe));
    largeurs += ' ';
    const auto it = sousEnsemble.nouveauxIndices.find(glyphe);
    ttf::ecrire16(versGlyphes, it == sousEnsemble.nouveauxIndices.end() ? 0 : it->second);
  }
  largeurs += "]]";
  f.objet(cid, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + nom +
                   " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
                   std::to_string(descripteur) + " 0 R /CIDToGIDMap " + std::to_string(correspondance) + " 0 R /W " +
                   largeurs + " >>");
  std::string d = "<< /Type /FontDescriptor /FontName " + nom + " /Flags ";
  entier(d, police.angleItalique() != 0 ? 4 + 64 : 4);
  d += " /FontBBox [";
  for (double v : police.boite()) {
    nombre(d, v);
    d += ' ';
  }
  d += "] /ItalicAngle ";
  nombre(d, police.angleItalique());
  d += " /Ascent ";
  nombre(d, police.ascendant());
  d += " /Descent ";
  nombre(d, police.descendant());
  d += " /CapHeight ";
  nombre(d, police.hauteurCapitales());
  d += " /StemV 80 /FontFile2 " + std::to_string(fichier) + " 0 R >>";
  f.objet(descripteur, d);
  // /Length1 is the size of the font before compression; flux adds the compressed /Length itself.
  f.flux(fichier, " /Length1 " + std::to_string(sousEnsemble.police.size()), sousEnsemble.police);
  f.flux(unicode, "", cmapUnicode(codes));
  f.flux(correspondance, "", versGlyphes);
  return objet;
}

// Pixels et masque déjà compressés par la lecture de l'image.
int ecrireImage(Fichier& f, const ImagePdf& image) {
  const int objet = f.reserver();
  const std::string dimensions = " /Type /XObject /Subtype /Image /Width " + std::to_string(image.largeur) +
                                 " /Height " + std::to_string(image.hauteur) + " /BitsPerComponent 8 /ColorSpace ";
  std::string dict = dimensions + (image.composantes == 1 ? "/DeviceGray" : "/DeviceRGB");
  if (image.jpeg) {
    f.flux(objet, dict + " /Filter /DCTDecode", image.donnees, false);
    return objet;
  }
  // 0 can mean "no mask" because reserver starts at 1.
  const int masque = image.masque.empty() ? 0 : f.reserver();
  if (masque) dict += " /SMask " + std::to_string(masque) + " 0 R";
  f.flux(objet, dict + " /Filter /FlateDecode", image.donnees, false);
  if (masque) f.flux(masque, dimensions + "/DeviceGray /Filter /FlateDecode", image.masque, false);
  return objet;
}

// Flux de dessin d'une page ; l'état graphique courant évite de répéter couleurs et épaisseurs.
class Peintre {
 public:
  explicit Peintre(const Document& d) : d_(d) {}

  std::string peindre(const std::vector<Dessin>& dessins) {
    s_.clear();
    // A page stream starts from the default graphics state, so nothing remembered from the
    // previous page holds.
    oublier();
    for (const auto& x : dessins) {
      switch (x.genre) {
        case Dessin::Genre::Rectangle: rectangle(x); break;
        case Dessin::Genre::Trait: trait(x); break;
        case Dessin::Genre::Texte: texte(x); break;
        case Dessin::Genre::Image: image(x); break;
        case Dessin::Genre::DebutDecoupe:
          s_ += "q ";
          boite(x.x, x.y, x.l, x.h);
          s_ += " re W n\n";
          break;
        case Dessin::Genre::FinDecoupe:
          s_ += "Q\n";
          // Q brings back the colours and width from before the clip, while the fields hold those
          // set inside it. Forgetting them makes the next drawing write its own.
          oublier();
          break;
      }
    }
    return s_;
  }

 private:
  void oublier() {
    fond_ = trait_ = 0xFFFFFFFFu;
    epaisseur_ = -1;
  }
  void fond(doc::Couleur c) {
    if (c == fond_) return;
    couleur(s_, c, " rg\n");
    fond_ = c;
  }
  void contour(doc::Couleur c, double e) {
    if (c != trait_) {
      couleur(s_, c, " RG\n");
      trait_ = c;
    }
    if (e != epaisseur_) {
      nombre(s_, e);
      s_ += " w\n";
      epaisseur_ = e;
    }
  }
  void point(double x, double y) {
    nombre(s_, x);
    s_ += ' ';
    // The layout measures y downwards from the top, PDF upwards from the bottom: on a page 800
    // high, y = 100 becomes 700.
    nombre(s_, d_.hauteur - y);
  }
  void boite(double x, double y, double l, double h) {
    // A PDF rectangle starts at its lower left corner, hence y + h: on that same page, a box at y
    // = 100 and 50 high starts at 650.
    point(x, y + h);
    s_ += ' ';
    nombre(s_, l);
    s_ += ' ';
    nombre(s_, h);
  }
  void rectangle(const Dessin& x) {
    // Colours and width go before the path, as PDF allows no such operator between building a path
    // and painting it. B fills and strokes, S only strokes, f only fills.
    if (x.rempli) fond(x.couleur);
    if (x.trace) contour(x.couleurTrait, x.epaisseur);
    boite(x.x, x.y, x.l, x.h);
    s_ += x.rempli && x.trace ? " re B\n" : x.trace ? " re S\n" : " re f\n";
  }
  void trait(const Dessin& x) {
    contour(x.couleur, x.epaisseur);
    point(x.x, x.y);
    s_ += " m ";
    point(x.x + x.l, x.y + x.h);
    s_ += " l S\n";
  }
  void texte(const Dessin& x) {
    fond(x.couleur);
    s_ += "BT /F";
    entier(s_, x.police);
    s_ += ' ';
    nombre(s_, x.taille);
    s_ += " Tf 1 0 0 1 ";
    point(x.x, x.y);
    s_ += " Tm <";
    // Four digits per code, which Identity-H reads as two bytes. A code has meaning only in the
    // font selected just before by /F.
    for (std::uint32_t i = 0; i < x.nombreGlyphes; ++i) hex16(s_, d_.codes[x.debutGlyphes + i]);
    s_ += "> Tj ET\n";
  }
  void image(const Dessin& x) {
    // The matrix stretches the unit square, in which PDF draws an image, to l by h from its lower
    // left corner. Nothing else changes between q and Q, so the remembered colours stay true.
    s_ += "q ";
    nombre(s_, x.l);
    s_ += " 0 0 ";
    nombre(s_, x.h);
    s_ += ' ';
    point(x.x, x.y + x.h);
    s_ += " cm /Im";
    entier(s_, x.image);
    s_ += " Do Q\n";
  }

  const Document& d_;
  std::string s_;
  doc::Couleur fond_ = 0, trait_ = 0;
  double epaisseur_ = -1;
};

}  // namespace

std::string ecrirePdf(const doc::DefinitionPdf& definition) {
  const Document d = mettreEnPage(definition);
  Fichier f;
  // A page names its parent, and the parent lists its pages: reserving the numbers first lets each
  // be written with the other's number known.
  const int catalogue = f.reserver(), pages = f.reserver(), info = f.reserver(), ressources = f.reserver();

  std::string dictPolices, dictImages;
  for (std::size_t k = 0; k < kNombrePolices; ++k) {
    // A font without glyphs is left out. The name keeps the index k, not a running count, because
    // Peintre writes that index: with fonts 0 and 2 used, the names are /F0 and /F2.
    if (d.polices[k].glyphes.empty()) continue;
    dictPolices += " /F" + std::to_string(k) + " " + std::to_string(ecrirePolice(f, police(k), d.polices[k])) + " 0 R";
  }
  for (std::size_t i = 0; i < d.images.size(); ++i)
    dictImages += " /Im" + std::to_string(i) + " " + std::to_string(ecrireImage(f, *d.images[i])) + " 0 R";
  f.objet(ressources, "<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<" + dictPolices + " >> /XObject <<" +
                          dictImages + " >> >>");

  Peintre peintre(d);
  std::string enfants;
  std::string mediaBox = "[0 0 ";
  nombre(mediaBox, d.largeur);
  mediaBox += ' ';
  nombre(mediaBox, d.hauteur);
  mediaBox += ']';
  for (const auto& page : d.pages) {
    const int objet = f.reserver(), contenu = f.reserver();
    f.objet(objet, "<< /Type /Page /Parent " + std::to_string(pages) + " 0 R /MediaBox " + mediaBox + " /Resources " +
                       std::to_string(ressources) + " 0 R /Contents " + std::to_string(contenu) + " 0 R >>");
    f.flux(contenu, "", peintre.peindre(page));
    enfants += std::to_string(objet) + " 0 R ";
  }
  f.objet(pages, "<< /Type /Pages /Kids [" + enfants + "] /Count " + std::to_string(d.pages.size()) + " >>");
  f.objet(catalogue, "<< /Type /Catalog /Pages " + std::to_string(pages) + " 0 R /Lang (fr-FR) >>");
  f.objet(info, "<< /Producer " + texteUtf16(std::string(produit::kNomAffiche) + " " + produit::kVersion) + " /Title " +
                    texteUtf16(d.titre) + " >>");
  return f.terminer(catalogue, info);
}

std::string pdfDocument(const nlohmann::json& options) {
  return ecrirePdf(documents::construireDefinitionPdf(options));
}

}  // namespace natavia::pdf
