#include "core/navigation/saisie.h"

#include <algorithm>

namespace natavia::navigation {

namespace {

constexpr std::string_view kInsecable = "\xC2\xA0";

bool blancAscii(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

char32_t minuscule(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  const bool pairMajuscule = (c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  if (pairMajuscule && c % 2 == 0) return c + 1;
  const bool impairMajuscule = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  if (impairMajuscule && c % 2 == 1) return c + 1;
  if (c == 0x178) return 0xFF;
  return c;
}

}  // namespace

std::string rogner(std::string_view t) {
  for (bool retire = true; retire;) {
    retire = false;
    if (!t.empty() && blancAscii(t.front())) {
      t.remove_prefix(1);
      retire = true;
    } else if (t.substr(0, 2) == kInsecable) {
      t.remove_prefix(2);
      retire = true;
    }
    if (!t.empty() && blancAscii(t.back())) {
      t.remove_suffix(1);
      retire = true;
    } else if (t.size() >= 2 && t.substr(t.size() - 2) == kInsecable) {
      t.remove_suffix(2);
      retire = true;
    }
  }
  return std::string(t);
}

std::string enMinuscules(std::string_view utf8) {
  std::string sortie;
  sortie.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto octet = static_cast<unsigned char>(utf8[i]);
    const bool deuxOctets = (octet & 0xE0) == 0xC0 && i + 1 < utf8.size() &&
                            (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80;
    if (octet < 0x80) {
      sortie += static_cast<char>(minuscule(octet));
    } else if (deuxOctets) {
      // Toutes les lettres traitées, majuscules comme minuscules, tiennent sur deux octets.
      const char32_t c = minuscule((static_cast<char32_t>(octet & 0x1F) << 6) |
                                   (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
      sortie += static_cast<char>(0xC0 | (c >> 6));
      sortie += static_cast<char>(0x80 | (c & 0x3F));
      ++i;
    } else {
      sortie += utf8[i];
    }
  }
  return sortie;
}

bool estPinComplet(std::string_view pin) {
  return pin.size() == 6 && std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace natavia::navigation
