#include "core/texte/accents.h"

#include <cstdint>

#include "core/texte/casse.h"

namespace natavia::texte {

namespace {

// Lettre de base des points de code U+00C0..U+017F ; 0 quand il n'y en a pas
// (×, ÷, Æ, Ø, ß, Œ… n'ont pas de décomposition canonique).
constexpr char kBaseLatin[] =
    "AAAAAA\0CEEEEIIII\0NOOOOO\0\0UUUUY\0\0"                                                       // C0..DF
    "aaaaaa\0ceeeeiiii\0nooooo\0\0uuuuy\0y"                                                        // E0..FF
    "AaAaAaCcCcCcCcDd\0\0EeEeEeEeEeGgGgGgGgHh\0\0IiIiIiIiI\0\0\0JjKk\0LlLlLl\0\0\0\0NnNnNn\0\0\0"  // 100..14B
    "OoOoOo\0\0RrRrRrSsSsSsSsTtTt\0\0UuUuUuUuUuUuWwYyYZzZzZz\0";                                   // 14C..17F

char baseLatine(std::uint32_t point) {
  if (point < 0xC0 || point > 0x17F) return 0;
  return kBaseLatin[point - 0xC0];
}

// Marques combinantes U+0300..U+036F.
bool estMarqueCombinante(std::uint32_t point) { return point >= 0x300 && point <= 0x36F; }

}  // namespace

std::string retirerAccents(std::string_view utf8) {
  std::string sortie;
  sortie.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    std::size_t longueur = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (i + longueur > utf8.size()) longueur = 1;
    std::uint32_t point = c;
    if (longueur == 2) point = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
    if (longueur == 3)
      point = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
              (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
    // Hors du plan de base : jamais une lettre accentuée, l'octet de tête ne doit pas passer pour une.
    if (longueur == 4) point = 0x10000;
    if (estMarqueCombinante(point)) {
      i += longueur;
      continue;
    }
    if (const char base = baseLatine(point)) {
      sortie.push_back(base);
    } else {
      sortie.append(utf8.substr(i, longueur));
    }
    i += longueur;
  }
  return sortie;
}

std::string sansAccentsEnMinuscules(std::string_view utf8) {
  // Aucun caractère ne s'allonge : la sortie s'écrit dans un tampon de la taille de l'entrée.
  std::string sortie(utf8.size(), '\0');
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      sortie[n++] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
      ++i;
      continue;
    }
    // Séquences de deux ou trois octets bien formées ici ; les autres, rares, par les deux passages.
    const std::size_t longueur = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 0;
    if (longueur == 0 || i + longueur > utf8.size()) return enMinuscules(retirerAccents(utf8));
    std::uint32_t point = longueur == 2 ? (c & 0x1Fu) : (c & 0x0Fu);
    for (std::size_t k = 1; k < longueur; ++k) {
      const auto suite = static_cast<unsigned char>(utf8[i + k]);
      if ((suite & 0xC0) != 0x80) return enMinuscules(retirerAccents(utf8));
      point = (point << 6) | (suite & 0x3Fu);
    }
    if (point < (longueur == 2 ? 0x80u : 0x800u)) return enMinuscules(retirerAccents(utf8));
    i += longueur;
    if (estMarqueCombinante(point)) continue;
    if (const char base = baseLatine(point)) {
      sortie[n++] = static_cast<char>(base >= 'A' && base <= 'Z' ? base + 0x20 : base);
      continue;
    }
    const std::uint32_t bas = minusculeDe(point);
    if (longueur == 2) {
      sortie[n++] = static_cast<char>(0xC0 | (bas >> 6));
    } else {
      sortie[n++] = static_cast<char>(0xE0 | (bas >> 12));
      sortie[n++] = static_cast<char>(0x80 | ((bas >> 6) & 0x3F));
    }
    sortie[n++] = static_cast<char>(0x80 | (bas & 0x3F));
  }
  sortie.resize(n);
  return sortie;
}

}  // namespace natavia::texte
