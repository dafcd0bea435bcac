/*
 * Finds an embedded file by name, decompresses it from the shared binary block and attaches its
 * content type. The catalogue entry supplies the offset and both sizes, so the block and the table
 * must come from the same build.
 */
#include "host/assets/catalogue.h"

#include <zlib.h>

extern "C" const unsigned char natavia_assets_bloc[];

namespace natavia::hote {

namespace {

// Exact, case-sensitive match; null when the name is absent.
const EntreeAsset* trouver(std::string_view nom) {
  for (const auto& e : catalogueAssets())
    if (nom == e.nom) return &e;
  return nullptr;
}

bool finitPar(std::string_view texte, std::string_view fin) {
  return texte.size() >= fin.size() && texte.substr(texte.size() - fin.size()) == fin;
}

}  // namespace

std::string typeDeContenu(std::string_view nom) {
  static const std::pair<const char*, const char*> types[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".json", "application/json"},
      {".ttf", "font/ttf"},
      {".woff2", "font/woff2"},
  };
  for (const auto& [extension, type] : types)
    if (finitPar(nom, extension)) return type;
  return "application/octet-stream";
}

std::optional<Asset> resoudreAsset(std::string_view demande) {
  const std::string nom(demande);
  const EntreeAsset* entree = nullptr;
  // "aide" tries "aide", "aide.html", "aide/index.html", then "index.html", so an unknown name
  // gets the home page rather than an empty result.
  for (const auto& candidat : {nom, nom + ".html", nom + "/index.html", std::string("index.html")}) {
    if ((entree = trouver(candidat))) break;
  }
  if (!entree) return std::nullopt;
  std::string contenu(entree->tailleOriginale, '\0');
  // zlib reads this as the room available and overwrites it with the size produced.
  uLongf taille = entree->tailleOriginale;
  if (uncompress(reinterpret_cast<Bytef*>(contenu.data()), &taille, natavia_assets_bloc + entree->decalage,
                 entree->tailleCompressee) != Z_OK)
    return std::nullopt;
  // The type follows the file found, not the request: "aide" served from "aide.html" is text/html.
  return Asset{entree->nom, std::move(contenu), typeDeContenu(entree->nom)};
}

}  // namespace natavia::hote
