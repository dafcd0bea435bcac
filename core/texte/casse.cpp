/*
 * Converts UTF-8 text to code points and back to change case, count characters and trim. Case
 * rules live in two code point mappings, minuscule and majuscule. enMajuscules and
 * premiereEnMajuscule go through a full code point string, while enMinuscules works directly on
 * the bytes, and rogner and sansParentheses look for known byte patterns without decoding. No
 * state is shared between calls.
 */
#include "core/texte/casse.h"

namespace natavia::texte {

namespace {

// Each mapping here keeps the UTF-8 length of its input. sansAccentsEnMinuscules writes the result
// on as many bytes as it read, so a range that changed length would corrupt its output.
char32_t minuscule(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  // In these two blocks capitals are even and small letters odd: U+0100 gives U+0101, and U+0101
  // stays put.
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1u;
  // Here the parity is reversed, capitals being odd: U+0139 gives U+013A. U+0138 and U+0149 fall
  // between the blocks because they belong to no pair.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1u) ? c + 1 : c;
  if (c == 0x178) return 0xFF;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

char32_t majuscule(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1u) ? c : c - 1;
  if (c == 0xFF) return 0x178;
  // U+03C2, the final sigma, is left out because its offset would land on the unassigned U+03A2.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

// One past the last Unicode code point, U+10FFFF, so it cannot be mistaken for a character.
constexpr char32_t kInvalide = 0x110000;

// Point de code de la séquence de `longueur` octets en `i` ; kInvalide si elle ne l'est pas.
char32_t decoder(std::string_view utf8, std::size_t i, std::size_t longueur) {
  // Expects a length from 1 to 4 that fits in the text, as longueurSequence guarantees when it
  // returns non-zero. C3 89 gives (3 << 6) | 9 = 0xC9, "É".
  const auto c = static_cast<unsigned char>(utf8[i]);
  char32_t point = longueur == 1 ? c : longueur == 2 ? (c & 0x1Fu) : longueur == 3 ? (c & 0x0Fu) : (c & 0x07u);
  for (std::size_t k = 1; k < longueur; ++k) {
    const auto suite = static_cast<unsigned char>(utf8[i + k]);
    if ((suite & 0xC0) != 0x80) return kInvalide;
    point = (point << 6) | (suite & 0x3Fu);
  }
  return point;
}

std::size_t longueurSequence(std::string_view utf8, std::size_t i) {
  const auto c = static_cast<unsigned char>(utf8[i]);
  const std::size_t longueur = c < 0x80             ? 1
                               : (c & 0xE0) == 0xC0 ? 2
                               : (c & 0xF0) == 0xE0 ? 3
                               : (c & 0xF8) == 0xF0 ? 4
                                                    : 0;
  // Zero covers a stray continuation byte, an impossible lead byte and a sequence cut off by the
  // end of the text.
  return i + longueur > utf8.size() ? 0 : longueur;
}

void ajouterUtf8(std::string& sortie, char32_t p) {
  if (p < 0x80) {
    sortie.push_back(static_cast<char>(p));
  } else if (p < 0x800) {
    sortie.push_back(static_cast<char>(0xC0 | (p >> 6)));
    sortie.push_back(static_cast<char>(0x80 | (p & 0x3F)));
  } else if (p < 0x10000) {
    sortie.push_back(static_cast<char>(0xE0 | (p >> 12)));
    sortie.push_back(static_cast<char>(0x80 | ((p >> 6) & 0x3F)));
    sortie.push_back(static_cast<char>(0x80 | (p & 0x3F)));
  } else {
    sortie.push_back(static_cast<char>(0xF0 | (p >> 18)));
    sortie.push_back(static_cast<char>(0x80 | ((p >> 12) & 0x3F)));
    sortie.push_back(static_cast<char>(0x80 | ((p >> 6) & 0x3F)));
    sortie.push_back(static_cast<char>(0x80 | (p & 0x3F)));
  }
}
}  // namespace

bool estMajuscule(char32_t c) { return minuscule(c) != c; }

char32_t minusculeDe(char32_t c) { return minuscule(c); }

std::u32string versPointsDeCode(std::string_view utf8) {
  std::u32string points;
  points.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t longueur = longueurSequence(utf8, i);
    const char32_t point = longueur == 0 ? kInvalide : decoder(utf8, i, longueur);
    points.push_back(point == kInvalide ? char32_t{0xFFFD} : point);
    // An invalid sequence advances by one byte only, so reading resumes at the next byte and a
    // valid letter after a broken lead byte is kept.
    i += point == kInvalide ? 1 : longueur;
  }
  return points;
}

std::string versUtf8(std::u32string_view points) {
  std::string sortie;
  sortie.reserve(points.size());
  for (char32_t p : points) ajouterUtf8(sortie, p);
  return sortie;
}

std::string enMinuscules(std::string_view utf8) {
  // Parcours octet par octet sans tampon intermédiaire : la recherche passe ici
  // pour chaque fiche d'un registre.
  std::string sortie;
  sortie.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      sortie.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 0x20) : static_cast<char>(c));
      ++i;
      continue;
    }
    const std::size_t longueur = longueurSequence(utf8, i);
    const char32_t point = longueur == 0 ? kInvalide : decoder(utf8, i, longueur);
    if (point == kInvalide) {
      // Invalid bytes are copied unchanged here, whereas enMajuscules turns them into U+FFFD.
      sortie.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    ajouterUtf8(sortie, minuscule(point));
    i += longueur;
  }
  return sortie;
}

std::string enMajuscules(std::string_view utf8) {
  std::u32string points = versPointsDeCode(utf8);
  for (char32_t& p : points) p = majuscule(p);
  return versUtf8(points);
}

std::string premiereEnMajuscule(std::string_view utf8) {
  std::u32string points = versPointsDeCode(utf8);
  // Only the first code point counts: a text opening with a space or a parenthesis comes back
  // unchanged.
  if (!points.empty()) points[0] = majuscule(points[0]);
  return versUtf8(points);
}

std::size_t nombreCaracteres(std::string_view utf8) {
  std::size_t n = 0;
  // Counts the bytes that start a character: "é" is C3 A9, and A9 is a continuation byte, so it
  // counts once.
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string rogner(std::string_view utf8) {
  // Sur les octets : les blancs reconnus sont ASCII, U+00A0, U+202F et U+FEFF.
  static const std::string_view blancsLongs[] = {"\xC2\xA0", "\xE2\x80\xAF", "\xEF\xBB\xBF"};
  // Gives the byte size of the blank at the chosen end, or 0 to stop the loops below. An all-blank
  // text is used up by the first loop, and the empty view then yields 0.
  const auto blancAsciiOuLong = [](std::string_view t, bool auDebut) -> std::size_t {
    if (t.empty()) return 0;
    const char c = auDebut ? t.front() : t.back();
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') return 1;
    for (auto blanc : blancsLongs) {
      if (t.size() < blanc.size()) continue;
      if (auDebut ? t.substr(0, blanc.size()) == blanc : t.substr(t.size() - blanc.size()) == blanc)
        return blanc.size();
    }
    return 0;
  };
  while (const std::size_t n = blancAsciiOuLong(utf8, true)) utf8.remove_prefix(n);
  while (const std::size_t n = blancAsciiOuLong(utf8, false)) utf8.remove_suffix(n);
  return std::string(utf8);
}

std::string sansParentheses(std::string_view utf8) {
  std::string sortie;
  int profondeur = 0;
  for (char c : utf8) {
    // Depth handles nesting. A ")" with nothing open is kept as text, and a "(" never closed drops
    // everything after it. Blanks around a removed part stay: "A (b) C" keeps two spaces.
    if (c == '(') {
      ++profondeur;
    } else if (c == ')' && profondeur > 0) {
      --profondeur;
    } else if (profondeur == 0) {
      sortie.push_back(c);
    }
  }
  return rogner(sortie);
}

}  // namespace natavia::texte
