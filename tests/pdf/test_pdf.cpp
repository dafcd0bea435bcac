/*
 * Checks the PDF chain from a JSON set of options to the finished bytes. Most tests build options
 * with small generators, turn them into a definition and lay it out, then read the page texts back
 * out of the drawing list, so that assertions bear on what a reader would see. Others go one level
 * lower, to the written object table, the font subset, the image reader and the Arabic shaping and
 * ordering functions. Images are made in memory by stb and wrapped in data URLs, so no sample file
 * is needed. The helpers keep no state between tests, and the STB_IMAGE_WRITE_IMPLEMENTATION
 * define puts the body of the image writer in this translation unit.
 */
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/api/appel.h"
#include "core/documents/briques_pdf.h"
#include "core/documents/definition_pdf.h"
#include "core/documents/graphique.h"
#include "core/texte/casse.h"
#include "pdf/ecritures.h"
#include "pdf/images.h"
#include "pdf/mise_en_page.h"
#include "pdf/pdf.h"
#include "pdf/polices.h"
#include "pdf/sous_ensemble.h"

namespace {

using namespace natavia;
using json = nlohmann::json;

// Texte d'un dessin, dans l'ordre où ses glyphes sont posés, retrouvé par les codes.
std::u32string texteDuDessin(const pdf::Document& d, const pdf::Dessin& x) {
  // Codes count from 1 within each font: code 3 reads textes[2]. A code of 0 would wrap to a huge
  // index, and at() then throws instead of returning a wrong text. An entry is a string, so one
  // glyph can give back several characters.
  std::u32string s;
  for (std::uint32_t i = 0; i < x.nombreGlyphes; ++i)
    s += d.polices[x.police].textes.at(d.codes[x.debutGlyphes + i] - 1u);
  return s;
}

// Textes de chaque page, un par dessin de texte.
std::vector<std::vector<std::string>> textesDesPages(const pdf::Document& d) {
  // Pages and texts keep the order of the document, and other drawings are skipped.
  // lignesDeCellule relies on that order to pair each text with its position.
  std::vector<std::vector<std::string>> pages;
  for (const auto& page : d.pages) {
    pages.emplace_back();
    for (const auto& x : page)
      if (x.genre == pdf::Dessin::Genre::Texte) pages.back().push_back(texte::versUtf8(texteDuDessin(d, x)));
  }
  return pages;
}

// Counts texts equal to the whole string, never substrings: "Page 1" does not match "Page 1 sur
// 3", and a text wrapped over two lines is not found under its full form.
int occurrences(const std::vector<std::string>& page, const std::string& texte) {
  return static_cast<int>(std::count(page.begin(), page.end(), texte));
}

// The signature tests look for this town and this name in the page texts, so a change here must be
// carried over to them.
json structure() {
  return {{"nomOrganisme", "Maternité Espoir"},
          {"villeSignature", "Brazzaville"},
          {"signataireFonction", "La Directrice"},
          {"signataireNom", "Mavoungou Alice"}};
}

// Every cell gets a unique text, such as R12C3 for row 12 and column 3, so a cell that is lost,
// doubled or moved can be named. With zero rows, corps stays an empty array rather than null,
// because it is created with json::array().
json registre(int lignes, const char* orientation, int colonnes = 9) {
  json entetes = json::array(), corps = json::array();
  for (int c = 0; c < colonnes; ++c) entetes.push_back("Colonne " + std::to_string(c));
  for (int r = 0; r < lignes; ++r) {
    json ligne = json::array();
    for (int c = 0; c < colonnes; ++c) ligne.push_back("R" + std::to_string(r) + "C" + std::to_string(c));
    corps.push_back(ligne);
  }
  return {{"titre", "État — Caisse"}, {"dateDocument", "30/11/2026"},
          {"structure", structure()}, {"orientation", orientation},
          {"entetes", entetes},       {"lignes", corps},
          {"signable", true}};
}

// Stops at the layout, before any byte is written. Tests that need the file itself call ecrirePdf
// or pdfDocument.
pdf::Document composer(const json& options) { return pdf::mettreEnPage(documents::construireDefinitionPdf(options)); }

TEST(MiseEnPage, RegistreSurPlusieursPagesEnTeteRepeteLignesEntieres) {
  const auto d = composer(registre(40, "landscape"));
  const auto pages = textesDesPages(d);
  ASSERT_GE(pages.size(), 2u);
  const std::string total = std::to_string(pages.size());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(occurrences(pages[p], "A4 Paysage · Page " + std::to_string(p + 1) + " sur " + total), 1) << p;
    // Only cells start with a capital R in this document. A last page that holds nothing but the
    // signature block is therefore not required to repeat the header.
    const bool aDesLignes = std::any_of(pages[p].begin(), pages[p].end(), [](auto& t) { return t[0] == 'R'; });
    if (aDesLignes) {
      EXPECT_EQ(occurrences(pages[p], "Colonne 8"), 1) << "en-tête absent page " << p + 1;
    }
  }
  // A row must show 0 or 9 cells on a page, and all 9 on exactly one page. A row split 4 and 5
  // over two pages fails the first check on both pages, then the second with a count of 0; a row
  // drawn twice gives 2.
  for (int r = 0; r < 40; ++r) {
    int pagesDeLaLigne = 0;
    for (const auto& page : pages) {
      int cellules = 0;
      for (int c = 0; c < 9; ++c) cellules += occurrences(page, "R" + std::to_string(r) + "C" + std::to_string(c));
      EXPECT_TRUE(cellules == 0 || cellules == 9) << "ligne " << r << " coupée";
      pagesDeLaLigne += cellules == 9;
    }
    EXPECT_EQ(pagesDeLaLigne, 1) << r;
  }
}

TEST(MiseEnPage, SignatureToujoursEntiereSurUnePage) {
  // Adding one row at a time moves the signature block down the page and across the page break, so
  // the sweep meets the heights where the block no longer fits.
  for (int lignes = 0; lignes <= 36; ++lignes) {
    const auto pages = textesDesPages(composer(registre(lignes, "portrait", 4)));
    // -1 means not found. Once pageFait is known to be at least 0, the equality also fails when
    // the name is missing, since pageNom is then still -1.
    int pageFait = -1, pageNom = -1;
    for (std::size_t p = 0; p < pages.size(); ++p) {
      if (occurrences(pages[p], "Fait à Brazzaville, le 30/11/2026")) pageFait = static_cast<int>(p);
      if (occurrences(pages[p], "Mavoungou Alice")) pageNom = static_cast<int>(p);
    }
    ASSERT_GE(pageFait, 0) << lignes;
    EXPECT_EQ(pageFait, pageNom) << lignes << " lignes";
  }
}

// An empty register still gives one page with its column headers and a footer numbered 1 of 1.
TEST(MiseEnPage, RegistreSansFicheSeCompose) {
  const auto pages = textesDesPages(composer(registre(0, "landscape")));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(occurrences(pages[0], "Colonne 0"), 1);
  EXPECT_EQ(occurrences(pages[0], "A4 Paysage · Page 1 sur 1"), 1);
}

TEST(MiseEnPage, TextesHostilesRemplacesSansRienPerdre) {
  // Neither word has a break point, so each must be cut into pieces. The pieces are counted letter
  // by letter below, which works because no other text of this document contains an x or a y.
  const std::string long2000(2000, 'x');
  const std::string geant(20000, 'y');
  json options = registre(0, "portrait", 3);
  options["lignes"] = {{"<b>&\"'()\\", "bébé 👶🏾 né", "中文"}, {long2000, geant, ""}};
  options["titre"] = "Reçu <script>";
  // 0xC3 announces a two-byte UTF-8 character, but 0x28 cannot be its second byte. The json object
  // stores such a string without complaint; only a dump would throw.
  options["pairesFiche"] = {{{"libelle", "Note"}, {"valeur", "\xC3\x28 octet invalide"}}};
  const auto d = composer(options);
  const auto pages = textesDesPages(d);
  ASSERT_GE(pages.size(), 2u);  // la cellule géante passe sur plusieurs pages
  std::size_t y = 0, x = 0;
  bool hostile = false, chinois = false, emoji = false;
  for (const auto& page : pages)
    for (const auto& t : page) {
      y += static_cast<std::size_t>(std::count(t.begin(), t.end(), 'y'));
      x += static_cast<std::size_t>(std::count(t.begin(), t.end(), 'x'));
      hostile = hostile || t == "<b>&\"'()\\";
      chinois = chinois || t == "中文";
      emoji = emoji || t == "👶";  // la teinte de peau est un modificateur invisible
    }
  EXPECT_EQ(y, geant.size());
  EXPECT_EQ(x, long2000.size());
  EXPECT_TRUE(hostile);
  EXPECT_TRUE(chinois);
  EXPECT_TRUE(emoji);

  // Un en-tête plus haut qu'une page n'est pas répété, et rien ne se perd.
  json enteteGeant = registre(3, "portrait", 2);
  // With this header drawn once, the total is exactly 20000 q; a repeat on a later page would
  // raise it. The bound on the number of pages catches a layout that keeps opening pages without
  // placing much.
  enteteGeant["entetes"][1] = std::string(20000, 'q');
  std::size_t q = 0;
  const auto documentGeant = composer(enteteGeant);
  for (const auto& page : documentGeant.pages)
    for (const auto& x : page)
      if (x.genre == pdf::Dessin::Genre::Texte && texteDuDessin(documentGeant, x)[0] == U'q') {
        // Page height less the 42-point bottom margin, plus one point of tolerance, which gives
        // 800.89. The y axis runs downwards.
        EXPECT_LE(x.y, 841.89 - 42 + 1);  // jamais sous la marge découpée, donc visible
      }
  const auto pagesGeantes = textesDesPages(documentGeant);
  for (const auto& page : pagesGeantes)
    for (const auto& t : page)
      if (t.find_first_not_of('q') == std::string::npos) q += t.size();  // les morceaux de l'en-tête seuls
  EXPECT_EQ(q, 20000u);
  EXPECT_LT(pagesGeantes.size(), 12u);

  // The same options go through the writer too. rfind with position 0 is a starts-with test, and
  // the last six bytes are the end marker with its newline.
  const std::string octets = pdf::ecrirePdf(documents::construireDefinitionPdf(options));
  EXPECT_EQ(octets.rfind("%PDF-1.7\n", 0), 0u);
  EXPECT_EQ(octets.substr(octets.size() - 6), "%%EOF\n");
}

// Chaque entrée de la table xref désigne bien le début de son objet.
TEST(EcriturePdf, TableDesObjetsExacteEtPolicesIntegrees) {
  // "xref\n0 " also differs from the "startxref" line, which is followed by an offset and not by
  // "0 ". Its 7 characters are skipped to read the object count.
  const std::string octets = pdf::pdfDocument(registre(3, "portrait"));
  const std::size_t xref = octets.rfind("xref\n0 ");
  ASSERT_NE(xref, std::string::npos);
  const int nombre = std::stoi(octets.substr(xref + 7));
  // Goes to the end of the "0 N" line, then skips 20 more bytes: each entry has that fixed size in
  // the PDF format, and entry 0 heads the free list without naming an object.
  std::size_t ligne = octets.find('\n', xref + 5) + 1 + 20;
  for (int n = 1; n < nombre; ++n, ligne += 20) {
    // The offset takes the first 10 digits, padded with zeros; stoul reads in base 10, so
    // "0000000015" is 15. The comparison length is the digits of n plus the 6 characters of " 0
    // obj".
    const std::size_t position = std::stoul(octets.substr(ligne, 10));
    EXPECT_EQ(octets.compare(position, std::to_string(n).size() + 6, std::to_string(n) + " 0 obj"), 0) << n;
  }
  EXPECT_EQ(octets.substr(octets.rfind("startxref\n") + 10, std::to_string(xref).size()), std::to_string(xref));
  for (const char* attendu : {"+Roboto-Regular /Encoding /Identity-H", "+Roboto-Medium", "/ToUnicode", "/FontFile2",
                              "/CIDToGIDMap", "/Count 1"})
    EXPECT_NE(octets.find(attendu), std::string::npos) << attendu;
  EXPECT_EQ(octets.find("Roboto-Italic"), std::string::npos);  // face inutilisée : pas intégrée
  EXPECT_EQ(octets.find("DejaVuSans"), std::string::npos);
}

TEST(SousEnsemble, GlyphesRenumerotesAvecLeursAvancesEtComposants) {
  const auto& police = pdf::facePolice(documents::Face::Normale);
  // Keyed by glyph index in the full font. emplace keeps the first character when a glyph comes
  // back, as with the two r of the sample.
  std::map<std::uint16_t, char32_t> caracteres;
  const std::u32string texte = U"Arrêté ÉÇœ 0123";
  for (char32_t c : texte) {
    pdf::Glyphe g;
    ASSERT_TRUE(police.glyphe(c, g));
    caracteres.emplace(g.indice, c);
  }
  const auto s = pdf::construireSousEnsemble(police.octets(), caracteres);
  // stb keeps a pointer to the font bytes and copies nothing, so s must outlive info.
  stbtt_fontinfo info;
  ASSERT_TRUE(stbtt_InitFont(&info, reinterpret_cast<const unsigned char*>(s.police.data()), 0));
  // The sample has 13 distinct characters. The bound leaves room for glyph 0 and for the
  // components of accented letters, yet is far below a whole font.
  EXPECT_LT(info.numGlyphs, 40);
  EXPECT_EQ(info.numGlyphs, static_cast<int>(s.origines.size()));
  for (const auto& [ancien, c] : caracteres) {
    const int nouveau = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
    EXPECT_EQ(nouveau, s.nouveauxIndices.at(ancien));
    int avance = 0, gauche = 0;
    stbtt_GetGlyphHMetrics(&info, nouveau, &avance, &gauche);
    // Converts from 2048 units per em to the thousandths used for PDF widths: an advance of 1024
    // becomes 500.
    EXPECT_EQ(std::lround(avance * 1000.0 / 2048), police.avanceGlyphe(ancien));
    // A space has an advance but no outline, so the point count below would be 0.
    if (c == U' ') continue;
    stbtt_vertex* contour = nullptr;
    const int points = stbtt_GetGlyphShape(&info, nouveau, &contour);
    stbtt_FreeShape(&info, contour);
    EXPECT_GT(points, 0) << static_cast<int>(c);  // composants présents et renumérotés
  }
}

// Three bytes make four characters, and a short last group is padded: the single byte 'M' (77)
// gives indices 19 and 16, hence "TQ==".
std::string base64(const std::string& octets) {
  static const char a[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string s;
  for (std::size_t i = 0; i < octets.size(); i += 3) {
    // The cast comes first because char may be signed: a byte such as 0xC8 would otherwise extend
    // its sign over the upper bits of n.
    unsigned n = static_cast<unsigned char>(octets[i]) << 16;
    if (i + 1 < octets.size()) n |= static_cast<unsigned char>(octets[i + 1]) << 8;
    if (i + 2 < octets.size()) n |= static_cast<unsigned char>(octets[i + 2]);
    s += a[(n >> 18) & 63];
    s += a[(n >> 12) & 63];
    s += i + 1 < octets.size() ? a[(n >> 6) & 63] : '=';
    s += i + 2 < octets.size() ? a[n & 63] : '=';
  }
  return s;
}

// stb can hand over an image in several pieces, as it does for JPEG, so each call must append and
// not replace.
void ecrire(void* contexte, void* donnees, int taille) {
  static_cast<std::string*>(contexte)->append(static_cast<const char*>(donnees), static_cast<std::size_t>(taille));
}

// An 8 by 4 image with every byte at 200. alpha counts only with 4 components, where it goes to
// bytes 3, 7, 11 and so on; other callers pass 0, which has no effect.
std::string png(int composantes, unsigned char alpha) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(8 * 4 * composantes), 200);
  if (composantes == 4)
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = alpha;
  std::string sortie;
  stbi_write_png_to_func(ecrire, &sortie, 8, 4, composantes, pixels.data(), 8 * composantes);
  return sortie;
}

std::string jpeg() {
  std::vector<unsigned char> pixels(16 * 16 * 3, 90);
  std::string sortie;
  stbi_write_jpg_to_func(ecrire, &sortie, 16, 16, 3, pixels.data(), 80);
  return sortie;
}

// The type is only a label and is not checked against the bytes, which lets a test announce PNG
// and send something else.
std::string dataUrl(const std::string& octets, const char* type = "image/png") {
  return std::string("data:") + type + ";base64," + base64(octets);
}

// Partial transparency leaves three colour components and a separate mask, while an alpha of 255
// everywhere yields no mask. A JPEG keeps its exact bytes instead of being encoded again.
TEST(Images, PngAvecMasqueJpegTelQuelAbimeesOmises) {
  const auto transparente = pdf::lireImage(dataUrl(png(4, 128)));
  ASSERT_TRUE(transparente);
  EXPECT_EQ(transparente->largeur, 8);
  EXPECT_EQ(transparente->composantes, 3);
  EXPECT_FALSE(transparente->masque.empty());
  EXPECT_EQ(pdf::lireImage(dataUrl(png(4, 128))), transparente);  // déjà lue : la même, sans nouveau décodage
  const auto opaque = pdf::lireImage(dataUrl(png(4, 255)));
  ASSERT_TRUE(opaque);
  EXPECT_TRUE(opaque->masque.empty());
  const auto grise = pdf::lireImage(dataUrl(png(1, 0)));
  ASSERT_TRUE(grise);
  EXPECT_EQ(grise->composantes, 1);

  const std::string j = jpeg();
  const auto photo = pdf::lireImage(dataUrl(j, "image/jpeg"));
  ASSERT_TRUE(photo);
  EXPECT_TRUE(photo->jpeg);
  EXPECT_EQ(photo->donnees, j);

  // Each entry must give no image rather than an exception: a PNG cut in half, a JPEG cut at 40
  // bytes, a WebP header, a data URL without the base64 mark, a web address, and characters
  // outside the base64 alphabet.
  const std::string p = png(3, 0);
  for (const std::string& illisible : {dataUrl(p.substr(0, p.size() / 2)), dataUrl(j.substr(0, 40), "image/jpeg"),
                                       dataUrl("RIFF0000WEBPVP8 "), std::string("data:image/png,") + p,
                                       std::string("https://exemple.org/logo.png"), std::string("data:;base64,@@")})
    EXPECT_FALSE(pdf::lireImage(illisible)) << illisible.substr(0, 40);
}

TEST(Images, SignatureAbimeeLaisseLeBandeauVierge) {
  json options = registre(1, "portrait", 2);
  const std::string p = png(4, 255);
  options["structure"]["apposerSignature"] = true;
  // Twenty bytes hold the PNG signature, the first chunk's length and type, and the width, so the
  // header is cut before the height.
  options["structure"]["signatureDataUrl"] = dataUrl(p.substr(0, 20));
  auto images = [](const pdf::Document& d) { return d.images.size(); };
  const auto abimee = composer(options);
  EXPECT_EQ(images(abimee), 0u);
  EXPECT_EQ(occurrences(textesDesPages(abimee)[0], "Signature et cachet"), 1);

  // The damaged signature stays in the options. Only the stamp and the logo are readable, and as
  // they share the same bytes the document holds one image. One readable image is enough for the
  // label to change.
  options["structure"]["apposerCachet"] = true;
  options["structure"]["cachetDataUrl"] = dataUrl(p);
  options["structure"]["afficherLogo"] = true;
  options["structure"]["logoDataUrl"] = dataUrl(p);  // même image : écrite une fois
  const auto lisible = composer(options);
  EXPECT_EQ(images(lisible), 1u);
  const auto pages = textesDesPages(lisible);
  EXPECT_EQ(occurrences(pages[0], "Signature importée"), 1);
  EXPECT_EQ(occurrences(pages[0], "Signature et cachet"), 0);
  const std::string octets = pdf::ecrirePdf(documents::construireDefinitionPdf(options));
  EXPECT_NE(octets.find("/Subtype /Image"), std::string::npos);
}

// Formes de présentation et ordre visuel : « محمد » (Mohammed) s'écrit mim initial, ha
// médian, mim médian, dal final, posés de gauche à droite à partir du dal.
TEST(Ecritures, FormesArabesEtOrdreVisuel) {
  // formes lists the expected shapes in reading order, not in drawing order; reversal is tested
  // separately below. سلام has four letters but three shapes, because lam and alif merge.
  struct Cas {
    std::u32string texte;
    std::u32string formes;
  };
  const Cas cas[] = {
      {U"محمد", U"\uFEE3\uFEA4\uFEE4\uFEAA"},
      {U"فاطمة", U"\uFED3\uFE8E\uFEC3\uFEE4\uFE94"},
      {U"سلام", U"\uFEB3\uFEFC\uFEE1"},       // lam-alif lié au sin : ligature finale
      {U"لا", U"\uFEFB"},                     // ligature isolée
      {U"عَلي", U"\uFECB\u064E\uFEE0\uFEF2"},  // la fatha ne rompt pas la liaison
      {U"ء ب", U"\uFE80 \uFE8F"},
      {U"Awa", U"Awa"},
  };
  for (const auto& c : cas) {
    std::u32string formes;
    for (const auto& f : pdf::formesArabes(c.texte)) formes += f.affiche;
    EXPECT_EQ(texte::versUtf8(formes), texte::versUtf8(c.formes)) << texte::versUtf8(c.texte);
  }

  // ordreVisuel receives one direction per character and returns indices into the text, leftmost
  // first: for ابج it gives 2, 1, 0.
  auto visuel = [](const std::u32string& t) {
    std::vector<pdf::Sens> sens;
    for (char32_t c : t) sens.push_back(pdf::sensDe(c));
    std::u32string sortie;
    for (std::size_t i : pdf::ordreVisuel(sens)) sortie += t[i];
    return texte::versUtf8(sortie);
  };
  EXPECT_EQ(visuel(U"Awa Sow"), "Awa Sow");
  EXPECT_EQ(visuel(U"ابج"), "جبا");
  EXPECT_EQ(visuel(U"Nom : ابج دو, OK"), "Nom : ود جبا, OK");  // blancs entre deux lettres retournés, pas la virgule
  EXPECT_EQ(visuel(U"ابج 12 دو"), "ود 12 جبا");                // le nombre garde son ordre
  EXPECT_EQ(visuel(U"عَلي"), texte::versUtf8(U"يلَع"));          // la marque passe devant sa lettre
}

// Un nom arabe est dessiné par DejaVu Sans en formes liées, de droite à gauche, et chaque
// glyphe rend sa lettre d'origine ; un caractère qu'aucune police n'a devient un carré qui
// garde son texte, jamais « ? ».
TEST(MiseEnPage, NomArabeEtCaracteresSansGlyphe) {
  json options = registre(1, "portrait", 2);
  // json::array is spelled out because nested braces around two strings would be read as an object
  // with one key and its value, not as a row of two cells.
  options["lignes"] = json::array({json::array({"فاطمة الزهراء", "Awa 👶 王芳"})});
  const auto d = composer(options);
  const auto pages = textesDesPages(d);
  // Mots posés de droite à gauche : « الزهراء » à gauche de « فاطمة », lettres retournées.
  EXPECT_EQ(occurrences(pages[0], texte::versUtf8(U"ءارهزلا")), 1);
  EXPECT_EQ(occurrences(pages[0], texte::versUtf8(U"ةمطاف")), 1);
  EXPECT_EQ(occurrences(pages[0], "👶"), 1);
  EXPECT_EQ(occurrences(pages[0], "王芳"), 1);
  for (const auto& page : pages)
    for (const auto& t : page) EXPECT_EQ(t.find('?'), std::string::npos) << t;

  // Index 4 names the fallback font both in the document and in pdf::police, so the glyph numbers
  // compared below come from the same font.
  const auto& secours = d.polices[4];
  ASSERT_FALSE(secours.glyphes.empty());
  pdf::Glyphe carre, fa;
  ASSERT_TRUE(pdf::police(4).glyphe(U'\u25A1', carre));
  ASSERT_TRUE(pdf::police(4).glyphe(U'\uFED3', fa));  // fa initial
  std::map<std::u32string, std::uint16_t> glyphes;
  // textes and glyphes run in parallel. Several entries may share one glyph number: 👶 and 王 both
  // point to the square, yet each keeps its own text. ف occurs once in the row, so its entry can
  // only be the initial form.
  for (std::size_t k = 0; k < secours.glyphes.size(); ++k) glyphes[secours.textes[k]] = secours.glyphes[k];
  EXPECT_EQ(glyphes.at(U"👶"), carre.indice);
  EXPECT_EQ(glyphes.at(U"王"), carre.indice);
  EXPECT_EQ(glyphes.at(U"ف"), fa.indice);

  const std::string octets = pdf::ecrirePdf(documents::construireDefinitionPdf(options));
  EXPECT_NE(octets.find("+DejaVuSans /Encoding /Identity-H"), std::string::npos);
}

// Lignes d'une cellule de tableau, de haut en bas, pour la cellule dont le texte commence par
// `debut` : celles qui partent du même bord gauche, les cellules voisines écartées.
std::vector<std::string> lignesDeCellule(const pdf::Document& d, const std::string& debut) {
  struct Ligne {
    double y, x;
    std::string texte;
  };
  std::vector<Ligne> lignes;
  const auto textes = textesDesPages(d);
  for (std::size_t p = 0; p < d.pages.size(); ++p) {
    // Advances on text drawings only, in step with textesDesPages, which skips the others in the
    // same way.
    std::size_t t = 0;
    for (const auto& x : d.pages[p]) {
      if (x.genre != pdf::Dessin::Genre::Texte) continue;
      // The page number weighs 10000, more than any y on a page, so a text at y = 50 on the second
      // page sorts as 10050, after the whole first page.
      lignes.push_back({static_cast<double>(p) * 10000 + x.y, x.x, textes[p][t++]});
    }
  }
  std::sort(lignes.begin(), lignes.end(), [](const Ligne& a, const Ligne& b) { return a.y < b.y; });
  std::vector<std::string> cellule;
  double bord = 0;
  // The first text with the right prefix fixes the left edge; later texts count only within 0.01
  // of it. Whatever is drawn lower at the same edge is collected too, so callers should check the
  // first lines rather than the total.
  for (const auto& l : lignes) {
    if (cellule.empty() && l.texte.rfind(debut, 0) == 0)
      bord = l.x;
    else if (cellule.empty() || std::abs(l.x - bord) > 0.01)
      continue;
    cellule.push_back(l.texte);
  }
  return cellule;
}

TEST(MiseEnPage, NomComposeCoupeAuTraitDUnion) {
  // Nine columns make the cell too narrow for the whole name. The hyphen must stay at the end of
  // the upper line.
  json options = registre(1, "landscape", 9);
  options["lignes"][0][1] = "Loemba-Tchicaya-Mbemba";
  const auto cellule = lignesDeCellule(composer(options), "Loemba");
  ASSERT_GE(cellule.size(), 2u);
  EXPECT_EQ(cellule[0], "Loemba-Tchicaya-");
  EXPECT_EQ(cellule[1], "Mbemba");
}

// Une longue observation commence sous les autres cases de la page 1 et continue page 2,
// au lieu de passer entière à la page suivante.
TEST(MiseEnPage, LongueObservationContinueSurLaPageSuivante) {
  std::string observation;
  for (int i = 1; i <= 90; ++i) observation += "Ligne d'observation " + std::to_string(i) + "\n";
  json options = {{"titre", "Consultation prénatale"},
                  {"dateDocument", "30/11/2026"},
                  {"structure", structure()},
                  {"signable", true}};
  // Created as an array so that push_back appends to it.
  options["pairesFiche"] = json::array();
  for (int i = 0; i < 6; ++i)
    options["pairesFiche"].push_back({{"libelle", "Champ " + std::to_string(i)}, {"valeur", "x"}});
  options["pairesFiche"].push_back({{"libelle", "Observations"}, {"valeur", observation}, {"pleineLargeur", true}});
  const auto d = composer(options);
  const auto pages = textesDesPages(d);
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(occurrences(pages[0], "OBSERVATIONS"), 1);
  EXPECT_EQ(occurrences(pages[0], "Ligne d'observation 1"), 1);
  EXPECT_EQ(occurrences(pages[1], "Ligne d'observation 90"), 1);
  // Texts from y = 800 down are left out, otherwise the footer would always pass as the lowest
  // line. The body must therefore reach between 740 and 800.
  double plusBas = 0;
  for (const auto& x : d.pages[0])
    if (x.genre == pdf::Dessin::Genre::Texte && x.y < 800) plusBas = std::max(plusBas, x.y);
  EXPECT_GT(plusBas, 740) << "la page 1 est remplie jusqu'à sa marge";
  for (int i = 1; i <= 90; ++i) {
    int fois = 0;
    for (const auto& page : pages) fois += occurrences(page, "Ligne d'observation " + std::to_string(i));
    EXPECT_EQ(fois, 1) << i;
  }
}

// Diagrammes : textes posés par leur point d'ancrage, colonnes de tableau à parts relatives.
std::vector<const pdf::Dessin*> textes(const pdf::Document& d, std::size_t page) {
  // The pointers aim into the document's own pages: keep it in a variable, as a temporary would
  // leave them dangling.
  std::vector<const pdf::Dessin*> t;
  for (const auto& x : d.pages[page])
    if (x.genre == pdf::Dessin::Genre::Texte) t.push_back(&x);
  return t;
}

TEST(Formes, TextesPosesAGaucheAuCentreEtADroiteDuPoint) {
  documents::DefinitionPdf d;
  d.largeur = 595.28;
  d.hauteur = 841.89;
  d.margeGauche = d.margeHaut = d.margeDroite = 28;
  d.margeBas = 42;
  documents::Formes f;
  f.hauteur = 40;
  for (auto a : {documents::Alignement::Gauche, documents::Alignement::Centre, documents::Alignement::Droite})
    f.textes.push_back({"nov. 26", 100, 20, a, documents::Face::Normale, 8, 0x475569});
  d.contenu.push_back(documents::element(f));
  const auto doc = pdf::mettreEnPage(d);
  const auto t = textes(doc, 0);
  ASSERT_EQ(t.size(), 3u);
  // The left-aligned text starts at the anchor and the right-aligned one ends there, so their gap
  // is the text width. The anchor is 28 + 100 = 128 across and 28 + 20 = 48 down, and the centred
  // text starts half a width before it.
  const double largeur = t[0]->x - t[2]->x;
  EXPECT_NEAR(t[0]->x, 128, 1e-6);
  EXPECT_GT(largeur, 10);
  EXPECT_NEAR(t[0]->x - t[1]->x, largeur / 2, 1e-6);
  for (const auto* x : t) EXPECT_NEAR(x->y, 48, 1e-6);  // ligne de base posée sur y
  EXPECT_EQ(textesDesPages(doc)[0], (std::vector<std::string>{"nov. 26", "nov. 26", "nov. 26"}));
}

TEST(Formes, ColonnesDuTableauAPartsRelatives) {
  json options = registre(1, "portrait", 2);
  options["entetes"] = {"Indicateur", "Valeur"};
  options["largeurs"] = {3, 1};
  const auto doc = composer(options);
  // The "Valeur" header is recognised by its 6 glyphs in bold, and the rightmost match is kept. On
  // a page 595.28 wide, the expected position is 28 + 539.28 × 0.75 + 4.5 = 436.96.
  double xValeur = 0;
  for (const auto* x : textes(doc, 0))
    if (x->nombreGlyphes == 6 && x->police == static_cast<std::uint8_t>(documents::Face::Grasse))
      xValeur = std::max(xValeur, x->x);
  // Trois quarts de la largeur utile pour la première colonne, puis la marge de cellule.
  EXPECT_NEAR(xValeur, 28 + (doc.largeur - 56) * 0.75 + 4.5, 0.01);
}

TEST(Formes, RapportMensuelAvecDiagrammesVectoriels) {
  json mois = json::array(), bebes = json::array();
  for (int m = 1; m <= 12; ++m) {
    mois.push_back({{"cle", std::string(m < 10 ? "2026-0" : "2026-") + std::to_string(m)}});
    // Gives 2, 3, 4, 1 and repeats, so no month is zero and December, with 1, still has a bar to
    // highlight.
    bebes.push_back(m % 4 + 1);
  }
  // Goes through the general call by name, so the options are those the core really produces. The
  // date given is January 2027, and the report highlights December 2026.
  const json options = natavia::noyau::appel(
      "rapport_mensuel",
      {{"activite", {{"mois", mois}, {"indicateurs", {{{"code", "naissances.bebes"}, {"valeurs", bebes}}}}}},
       {"structure", structure()},
       {"maintenant", {{"ms", 0}, {"annee", 2027}, {"mois", 1}, {"jour", 5}}}})["resultat"];
  const auto doc = composer(options);
  const auto pages = textesDesPages(doc);
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(occurrences(pages[0], "RAPPORT MENSUEL D'ACTIVITÉS"), 1);
  EXPECT_EQ(occurrences(pages[0], "Bébés nés"), 1);
  EXPECT_EQ(occurrences(pages[0], "déc."), 3);  // un libellé par diagramme
  int barres = 0;
  for (const auto& x : doc.pages[0])
    // La bande or du haut de page a la même couleur : plus large qu'une barre.
    if (x.genre == pdf::Dessin::Genre::Rectangle && x.couleur == documents::kCouleurBarreMarquee && x.l < 100) ++barres;
  EXPECT_EQ(barres, 1);  // décembre, mis en avant ; les séries nulles n'ont pas de barre
}

}  // namespace
