// Recherche de motifs dans un texte, pour les règles qui reconnaissent un champ à son nom.
#pragma once

#include <initializer_list>
#include <string_view>

namespace natavia::texte {

// Chiffre ASCII, sans dépendre de la locale (std::isdigit) ; un int pour les octets lus d'un flux.
inline bool estChiffre(int c) { return c >= '0' && c <= '9'; }

inline bool contient(std::string_view texte, std::string_view motif) {
  return texte.find(motif) != std::string_view::npos;
}

inline bool contientUn(std::string_view texte, std::initializer_list<std::string_view> motifs) {
  for (auto motif : motifs)
    if (contient(texte, motif)) return true;
  return false;
}

inline bool commencePar(std::string_view texte, std::string_view motif) {
  return texte.substr(0, motif.size()) == motif;
}

inline bool commenceParUn(std::string_view texte, std::initializer_list<std::string_view> motifs) {
  for (auto motif : motifs)
    if (commencePar(texte, motif)) return true;
  return false;
}

}  // namespace natavia::texte
