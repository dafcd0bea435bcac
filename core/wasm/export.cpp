// Export WebAssembly du noyau : une seule fonction, texte JSON vers texte JSON.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/api/appel.h"

extern "C" {

// Le résultat est alloué avec malloc : la page le lit puis appelle liberer().
EMSCRIPTEN_KEEPALIVE char* natavia_appel(const char* operation, const char* argumentsJson) {
  const std::string resultat =
      natavia::noyau::appelTexte(operation, argumentsJson ? std::string_view(argumentsJson) : std::string_view());
  char* sortie = static_cast<char*>(std::malloc(resultat.size() + 1));
  if (sortie) std::memcpy(sortie, resultat.c_str(), resultat.size() + 1);
  return sortie;
}

EMSCRIPTEN_KEEPALIVE void natavia_liberer(char* pointeur) { std::free(pointeur); }
}
