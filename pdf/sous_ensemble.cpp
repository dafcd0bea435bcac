/*
 * Cuts a TrueType font down to the glyphs a document uses and writes it out as a new font file.
 * construireSousEnsemble collects the requested glyphs and their components, renumbers them in
 * ascending order, then rebuilds glyf, loca and hmtx in that order and patches the counts in head,
 * hhea and maxp. tableCmap maps characters to the new numbers, and assembler lays the tables out,
 * which must come last because the checksums cover the finished contents. The tables agree with
 * one another only as long as they all follow the order of origines.
 */
#include "pdf/sous_ensemble.h"

#include <algorithm>
#include <set>
#include <utility>

#include "pdf/octets_ttf.h"

namespace natavia::pdf {

namespace {

using ttf::ecrire16;
using ttf::ecrire32;
using ttf::poser16;
using ttf::poser32;

// Bits of the flags word that opens a component record; they decide how long the record is.
constexpr std::uint16_t kMotsArguments = 0x0001;
constexpr std::uint16_t kEchelle = 0x0008;
constexpr std::uint16_t kAutresComposants = 0x0020;
constexpr std::uint16_t kEchelleXY = 0x0040;
constexpr std::uint16_t kMatrice = 0x0080;

struct Glyphes {
  const ttf::Lecteur& ttf;
  std::size_t glyf = 0, loca = 0;
  bool locaLongue = false;
  std::uint16_t nombre = 0;

  // Bytes of glyph g, found between its loca entry and the next one. The short format stores half
  // offsets, so an entry of 150 means byte 300. Equal entries mean a glyph without outline, such
  // as a space, and give an empty view, as does an index out of range.
  std::string_view donnees(std::uint16_t g) const {
    if (g >= nombre) return {};
    const std::size_t debut = locaLongue ? ttf.u32(loca + 4u * g) : 2u * ttf.u16(loca + 2u * g);
    const std::size_t fin = locaLongue ? ttf.u32(loca + 4u * (g + 1u)) : 2u * ttf.u16(loca + 2u * (g + 1u));
    return fin > debut ? ttf.morceau(glyf + debut, fin - debut) : std::string_view{};
  }

  // Positions des indices de composants d'un glyphe composé.
  std::vector<std::size_t> composants(std::string_view d) const {
    std::vector<std::size_t> positions;
    // A negative contour count marks a composite glyph; its component records start after the
    // 10-byte header.
    if (d.size() < 10 || static_cast<std::int16_t>(ttf::Lecteur(d).u16(0)) >= 0) return positions;
    const ttf::Lecteur l(d);
    std::size_t i = 10;
    while (i + 4 <= d.size()) {
      const std::uint16_t drapeaux = l.u16(i);
      positions.push_back(i + 2);
      // Flags and glyph index take 4 bytes, the arguments 4 or 2, then comes an optional
      // transform. Flags 0x0029 (word arguments, one scale, more to come) give 4 + 4 + 2 = 10
      // bytes to the next record.
      i += 4 + ((drapeaux & kMotsArguments) ? 4 : 2);
      if (drapeaux & kEchelle)
        i += 2;
      else if (drapeaux & kEchelleXY)
        i += 4;
      else if (drapeaux & kMatrice)
        i += 8;
      if (!(drapeaux & kAutresComposants)) break;
    }
    return positions;
  }
};

// Plus grande puissance de deux ≤ n et son logarithme : les en-têtes de recherche
// binaire du répertoire des tables et de la table cmap en dérivent.
struct Recherche {
  std::uint16_t plage, selecteur;
};
// For n = 9 the result is plage 8 and selecteur 3.
Recherche rechercheBinaire(std::uint16_t n) {
  Recherche r{1, 0};
  while (r.plage * 2 <= n) {
    r.plage = static_cast<std::uint16_t>(r.plage * 2);
    ++r.selecteur;
  }
  return r;
}

// Les tables et les glyphes commencent sur une frontière de 4 octets.
void completerA4(std::string& s) { s.append((4 - s.size() % 4) % 4, '\0'); }

// Sum of big-endian 32-bit words, wrapping modulo 2^32. Missing bytes of the last word count as
// zero, so the sum is the same before and after completerA4.
std::uint32_t sommeControle(std::string_view d) {
  std::uint32_t somme = 0;
  for (std::size_t i = 0; i < d.size(); i += 4) {
    std::uint32_t mot = 0;
    for (std::size_t k = 0; k < 4; ++k)
      mot = (mot << 8) | (i + k < d.size() ? static_cast<std::uint8_t>(d[i + k]) : 0u);
    somme += mot;
  }
  return somme;
}

// Builds a format 4 cmap, in which a run of consecutive characters with consecutive glyphs takes a
// single segment. Characters 65 to 67 on glyphs 5 to 7 become {65, 67, 5}.
std::string tableCmap(const std::map<char32_t, std::uint16_t>& correspondance) {
  struct Segment {
    std::uint16_t debut, fin, indice;
  };
  std::vector<Segment> segments;
  for (const auto& [c, g] : correspondance) {
    // Format 4 holds 16-bit codes and 0xFFFF is kept for the closing segment. The map is sorted,
    // so nothing after this point could fit either.
    if (c >= 0xFFFF) break;
    auto code = static_cast<std::uint16_t>(c);
    if (!segments.empty() && segments.back().fin + 1 == code &&
        segments.back().indice + (segments.back().fin - segments.back().debut) + 1 == g)
      segments.back().fin = code;
    else
      segments.push_back({code, code, g});
  }
  segments.push_back({0xFFFF, 0xFFFF, 0});
  const auto n = static_cast<std::uint16_t>(segments.size());
  const auto [plage, selecteur] = rechercheBinaire(n);
  std::string sous;
  ecrire16(sous, 4);
  // Length in bytes: 14 of header, 2 of padding between the end and start codes, and four 16-bit
  // arrays of n entries.
  ecrire16(sous, static_cast<std::uint16_t>(16 + 8 * n));
  ecrire16(sous, 0);
  ecrire16(sous, static_cast<std::uint16_t>(2 * n));
  ecrire16(sous, static_cast<std::uint16_t>(2 * plage));
  ecrire16(sous, selecteur);
  ecrire16(sous, static_cast<std::uint16_t>(2 * n - 2 * plage));
  for (const auto& s : segments) ecrire16(sous, s.fin);
  ecrire16(sous, 0);
  for (const auto& s : segments) ecrire16(sous, s.debut);
  // The delta is added to the code modulo 65536: 5 - 65 is stored as 65476, and 65 + 65476 wraps
  // to 5. For the closing segment, 0xFFFF + 1 wraps to glyph 0.
  for (const auto& s : segments) ecrire16(sous, s.debut == 0xFFFF ? 1 : static_cast<std::uint16_t>(s.indice - s.debut));
  for (std::uint16_t k = 0; k < n; ++k) ecrire16(sous, 0);

  std::string cmap;
  ecrire16(cmap, 0);
  ecrire16(cmap, 1);
  ecrire16(cmap, 3);
  ecrire16(cmap, 1);
  ecrire32(cmap, 12);
  return cmap + sous;
}

std::string assembler(std::vector<std::pair<std::string, std::string>> tables) {
  // The table directory must be in ascending tag order, since readers may search it by bisection.
  std::sort(tables.begin(), tables.end());
  const auto n = static_cast<std::uint16_t>(tables.size());
  const auto [plage, selecteur] = rechercheBinaire(n);
  std::string police;
  ecrire32(police, 0x00010000);
  ecrire16(police, n);
  ecrire16(police, static_cast<std::uint16_t>(plage * 16));
  ecrire16(police, selecteur);
  ecrire16(police, static_cast<std::uint16_t>(n * 16 - plage * 16));
  std::size_t decalage = 12 + 16u * n;
  std::size_t positionHead = 0;
  for (const auto& [etiquette, contenu] : tables) {
    police += etiquette;
    ecrire32(police, sommeControle(contenu));
    ecrire32(police, static_cast<std::uint32_t>(decalage));
    ecrire32(police, static_cast<std::uint32_t>(contenu.size()));
    // Rounds up to a multiple of 4 exactly as completerA4 does below; otherwise the offsets
    // written here would miss their tables.
    decalage += (contenu.size() + 3) & ~std::size_t{3};
  }
  for (const auto& [etiquette, contenu] : tables) {
    if (etiquette == "head") positionHead = police.size();
    police += contenu;
    completerA4(police);
  }
  // Makes the whole file sum to 0xB1B0AFBA. The field must still be zero when the sum is taken,
  // which construireSousEnsemble ensures.
  poser32(police, positionHead + 8, 0xB1B0AFBAu - sommeControle(police));
  return police;
}

}  // namespace

SousEnsemble construireSousEnsemble(std::string_view octets, const std::map<std::uint16_t, char32_t>& caracteres) {
  const ttf::Lecteur ttf(octets);
  std::size_t tailleHead = 0, tailleHhea = 0, tailleMaxp = 0, tailleOs2 = 0, taillePost = 0;
  const std::size_t head = ttf.table("head", &tailleHead);
  const std::size_t hhea = ttf.table("hhea", &tailleHhea);
  const std::size_t maxp = ttf.table("maxp", &tailleMaxp);
  const std::size_t hmtx = ttf.table("hmtx");
  const std::size_t os2 = ttf.table("OS/2", &tailleOs2);
  const std::size_t post = ttf.table("post", &taillePost);
  Glyphes glyphes{ttf, ttf.table("glyf"), ttf.table("loca"), ttf.u16(head + 50) == 1, ttf.u16(maxp + 4)};
  const std::uint16_t mesuresH = ttf.u16(hhea + 34);

  // Glyphes employés et, de proche en proche, les composants des glyphes composés.
  std::set<std::uint16_t> retenus{0};
  std::vector<std::uint16_t> aVoir;
  for (const auto& [g, c] : caracteres) aVoir.push_back(g);
  while (!aVoir.empty()) {
    const std::uint16_t g = aVoir.back();
    aVoir.pop_back();
    // insert refuses a glyph already kept, so shared components are handled once and circular
    // references end.
    if (g >= glyphes.nombre || !retenus.insert(g).second) continue;
    const auto d = glyphes.donnees(g);
    for (std::size_t p : glyphes.composants(d)) aVoir.push_back(ttf::Lecteur(d).u16(p));
  }

  SousEnsemble sortie;
  // The set is sorted, so .notdef stays at 0: kept glyphs {0, 36, 68} become 0, 1 and 2.
  sortie.origines.assign(retenus.begin(), retenus.end());
  for (std::size_t i = 0; i < sortie.origines.size(); ++i)
    sortie.nouveauxIndices[sortie.origines[i]] = static_cast<std::uint16_t>(i);
  const auto n = static_cast<std::uint16_t>(sortie.origines.size());

  std::string glyf, loca, metriques;
  for (std::uint16_t ancien : sortie.origines) {
    ecrire32(loca, static_cast<std::uint32_t>(glyf.size()));
    // Works on a copy, because component indices are rewritten in place; they stay 16 bits wide,
    // so the glyph keeps its length.
    std::string d(glyphes.donnees(ancien));
    for (std::size_t p : glyphes.composants(d)) {
      const auto it = sortie.nouveauxIndices.find(ttf::Lecteur(d).u16(p));
      poser16(d, p, it == sortie.nouveauxIndices.end() ? 0 : it->second);
    }
    glyf += d;
    completerA4(glyf);
    // Glyphs from mesuresH on share the last advance and store just a bearing. With mesuresH =
    // 100, glyph 103 takes its advance at byte 396 and its bearing at 400 + 6 = 406.
    const std::uint16_t m = ancien < mesuresH ? ancien : static_cast<std::uint16_t>(mesuresH - 1);
    ecrire16(metriques, ttf.u16(hmtx + 4u * m));
    ecrire16(metriques, ancien < mesuresH ? ttf.u16(hmtx + 4u * ancien + 2)
                                          : ttf.u16(hmtx + 4u * mesuresH + 2u * (ancien - mesuresH)));
  }
  // One entry more than there are glyphs: it gives the end of the last one.
  ecrire32(loca, static_cast<std::uint32_t>(glyf.size()));

  std::string tHead(ttf.morceau(head, tailleHead));
  poser32(tHead, 8, 0);
  // loca was written with 32-bit offsets, whatever format the source font used.
  poser16(tHead, 50, 1);
  std::string tHhea(ttf.morceau(hhea, tailleHhea));
  poser16(tHhea, 34, n);
  std::string tMaxp(ttf.morceau(maxp, tailleMaxp));
  poser16(tMaxp, 4, n);
  // Version 3 of post has no glyph names, so the 32-byte header is enough; it is zero-filled if
  // the source is shorter.
  std::string tPost(ttf.morceau(post, std::min<std::size_t>(taillePost, 32)));
  tPost.resize(32, '\0');
  poser32(tPost, 0, 0x00030000);

  std::map<char32_t, std::uint16_t> correspondance;
  for (const auto& [g, c] : caracteres) {
    const auto it = sortie.nouveauxIndices.find(g);
    // Components pulled in by a composite get no character. If two glyphs share one, emplace keeps
    // the lower original index.
    if (it != sortie.nouveauxIndices.end()) correspondance.emplace(c, it->second);
  }

  std::vector<std::pair<std::string, std::string>> tables = {{"cmap", tableCmap(correspondance)},
                                                             {"glyf", glyf},
                                                             {"head", tHead},
                                                             {"hhea", tHhea},
                                                             {"hmtx", metriques},
                                                             {"loca", loca},
                                                             {"maxp", tMaxp},
                                                             {"post", tPost}};
  if (os2) tables.emplace_back("OS/2", std::string(ttf.morceau(os2, tailleOs2)));
  sortie.police = assembler(std::move(tables));
  return sortie;
}

}  // namespace natavia::pdf
