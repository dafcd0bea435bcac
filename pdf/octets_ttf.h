// Lecture gros-boutiste des tables d'une police TrueType ; hors limites : 0.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace natavia::pdf::ttf {

// Holds a view, not a copy: the font bytes must outlive the reader.
class Lecteur {
 public:
  explicit Lecteur(std::string_view octets) : o_(octets) {}

  std::uint8_t u8(std::size_t i) const { return i < o_.size() ? static_cast<std::uint8_t>(o_[i]) : 0; }
  // Built on u8, so a read across the end takes the missing byte as 0. Bytes 01 02 give 258.
  std::uint16_t u16(std::size_t i) const { return static_cast<std::uint16_t>((u8(i) << 8) | u8(i + 1)); }
  std::uint32_t u32(std::size_t i) const { return (std::uint32_t{u16(i)} << 16) | u16(i + 2); }

  // Décalage de la table nommée, 0 si elle manque.
  std::size_t table(const char* etiquette, std::size_t* longueur = nullptr) const {
    const std::size_t n = u16(4);
    for (std::size_t k = 0; k < n; ++k) {
      // The directory starts at byte 12 with 16 bytes per table: the tag first, the offset at 8,
      // the length at 12. The tag argument must supply four characters.
      const std::size_t entree = 12 + 16 * k;
      if (entree + 16 > o_.size()) break;
      if (std::memcmp(o_.data() + entree, etiquette, 4) != 0) continue;
      const std::size_t debut = u32(entree + 8), taille = u32(entree + 12);
      // A table running past the end counts as missing, and `longueur` is left untouched.
      if (debut + taille > o_.size()) return 0;
      if (longueur) *longueur = taille;
      return debut;
    }
    return 0;
  }

  std::string_view morceau(std::size_t debut, std::size_t taille) const {
    // Subtracting after the first test avoids a sum that could overflow.
    if (debut > o_.size() || taille > o_.size() - debut) return {};
    return o_.substr(debut, taille);
  }

 private:
  std::string_view o_;
};

inline void ecrire16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v >> 8));
  s.push_back(static_cast<char>(v & 0xFF));
}
inline void ecrire32(std::string& s, std::uint32_t v) {
  ecrire16(s, static_cast<std::uint16_t>(v >> 16));
  ecrire16(s, static_cast<std::uint16_t>(v & 0xFFFF));
}
// Overwrites in place, unlike ecrire16, which appends: both bytes must already exist in the
// string.
inline void poser16(std::string& s, std::size_t i, std::uint16_t v) {
  s[i] = static_cast<char>(v >> 8);
  s[i + 1] = static_cast<char>(v & 0xFF);
}
inline void poser32(std::string& s, std::size_t i, std::uint32_t v) {
  poser16(s, i, static_cast<std::uint16_t>(v >> 16));
  poser16(s, i + 2, static_cast<std::uint16_t>(v & 0xFFFF));
}

}  // namespace natavia::pdf::ttf
