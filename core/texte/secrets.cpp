#include "core/texte/secrets.h"

namespace natavia::texte {

bool egauxEnTempsConstant(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Toutes les positions sont lues, sans sortie anticipée ; volatile empêche le compilateur
  // de remplacer la boucle par une comparaison qui s'arrêterait au premier écart.
  volatile unsigned char ecarts = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ecarts = static_cast<unsigned char>(ecarts | (static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i])));
  }
  return ecarts == 0;
}

}  // namespace natavia::texte
