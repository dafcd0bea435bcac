// Assets de l'interface embarqués dans l'exécutable, compressés, servis décompressés.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace natavia::hote {

struct EntreeAsset {
  const char* nom;       // chemin sans "/" initial, ex. "assets/app.js"
  std::size_t decalage;  // position dans le bloc compressé
  std::size_t tailleCompressee;
  std::size_t tailleOriginale;
};

const std::vector<EntreeAsset>& catalogueAssets();

struct Asset {
  std::string nom;
  std::string contenu;      // octets décompressés
  std::string typeContenu;  // ex. "application/wasm"
};

// Résolution : le fichier du nom demandé, sinon "<nom>.html", sinon "<nom>/index.html",
// sinon la page "index.html". Le nom est donné sans "/" initial, sans requête ni fragment.
std::optional<Asset> resoudreAsset(std::string_view nom);

std::string typeDeContenu(std::string_view nom);

}  // namespace natavia::hote
