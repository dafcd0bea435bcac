/*
 * Normalises login text and checks the shape of a PIN, working on UTF-8 bytes without any locale.
 * Trimming asks two helpers for the byte length of one blank and repeats until they return 0;
 * lowercasing decodes two-byte sequences, maps the code point and encodes it again. Nothing is
 * kept between calls and no error is reported: bytes that form no handled letter come out
 * unchanged.
 */
#include "store/comptes/identifiants.h"

namespace natavia::comptes {

namespace {

bool estBlancAscii(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Longueur du blanc au début (ou à la fin) du texte, 0 si aucun.
std::size_t blancEnTete(std::string_view t) {
  if (!t.empty() && estBlancAscii(static_cast<unsigned char>(t.front()))) return 1;
  if (t.size() >= 2 && t[0] == '\xC2' && t[1] == '\xA0') return 2;
  return 0;
}

std::size_t blancEnQueue(std::string_view t) {
  if (!t.empty() && estBlancAscii(static_cast<unsigned char>(t.back()))) return 1;
  // A0 alone proves nothing, since it also ends other characters: à is C3 A0. Without the test on
  // C2, trimming would cut that letter in half.
  if (t.size() >= 2 && t[t.size() - 2] == '\xC2' && t.back() == '\xA0') return 2;
  return 0;
}

char32_t minusculeLatine(char32_t c) {
  // D7 is the multiplication sign, which sits among the capitals but has no lowercase. É (C9)
  // gives é (E9).
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x178) return 0xFF;
  // In these ranges capitals are even and the lowercase follows: Œ (152) gives œ (153).
  const bool pairMajuscule = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  if (pairMajuscule && c % 2 == 0) return c + 1;
  // Here the parity is reversed: Ž (17D) gives ž (17E).
  const bool impairMajuscule = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (impairMajuscule && c % 2 == 1) return c + 1;
  return c;
}

}  // namespace

std::string rogner(std::string_view texte) {
  while (std::size_t n = blancEnTete(texte)) texte.remove_prefix(n);
  while (std::size_t n = blancEnQueue(texte)) texte.remove_suffix(n);
  return std::string(texte);
}

std::string enMinuscules(std::string_view utf8) {
  std::string resultat;
  resultat.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 'A' && c <= 'Z') {
      resultat.push_back(static_cast<char>(c + ('a' - 'A')));
      continue;
    }
    // Seules les séquences de deux octets (U+0080 à U+07FF) contiennent les lettres traitées.
    const bool deuxOctets = (c & 0xE0) == 0xC0 && i + 1 < utf8.size() &&
                            (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80;
    if (!deuxOctets) {
      resultat.push_back(utf8[i]);
      continue;
    }
    const char32_t point = (char32_t(c & 0x1F) << 6) | char32_t(static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
    const char32_t minuscule = minusculeLatine(point);
    // The mapping never leaves the two-byte range, so the result keeps the length of the input.
    resultat.push_back(static_cast<char>(0xC0 | (minuscule >> 6)));
    resultat.push_back(static_cast<char>(0x80 | (minuscule & 0x3F)));
    ++i;
  }
  return resultat;
}

bool estPinValide(std::string_view pin) {
  if (pin.size() != 6) return false;
  for (char c : pin) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace natavia::comptes
