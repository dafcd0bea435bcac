// Sous-ensemble TrueType : seuls les glyphes employés (et les composants des
// glyphes composés), renumérotés à partir de 1 après .notdef.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace natavia::pdf {

struct SousEnsemble {
  std::string police;                                      // fichier TrueType réduit
  std::map<std::uint16_t, std::uint16_t> nouveauxIndices;  // glyphe d'origine -> glyphe du sous-ensemble
  std::vector<std::uint16_t> origines;                     // glyphe du sous-ensemble -> glyphe d'origine
};

// `caracteres` : glyphe d'origine -> caractère, pour la table cmap du sous-ensemble.
SousEnsemble construireSousEnsemble(std::string_view police, const std::map<std::uint16_t, char32_t>& caracteres);

}  // namespace natavia::pdf
