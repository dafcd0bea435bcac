// Outil de construction : compresse (zlib) chaque fichier de l'interface construite
// et produit le bloc binaire inclus dans l'exécutable avec son index.
// Usage : embarquer <dossier dist> <sortie .bin> <sortie .cpp>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Returns 2 for a wrong argument count and 1 when compression or writing fails.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "Usage : embarquer <dist> <sortie.bin> <sortie.cpp>\n";
    return 2;
  }
  const fs::path dist = argv[1];
  std::vector<fs::path> fichiers;
  for (const auto& e : fs::recursive_directory_iterator(dist))
    if (e.is_regular_file()) fichiers.push_back(e.path());
  // Directory iteration has no guaranteed order; sorting keeps the offsets and the table the same
  // for the same files.
  std::sort(fichiers.begin(), fichiers.end());

  std::ofstream bloc(argv[2], std::ios::binary | std::ios::trunc);
  std::ofstream index(argv[3], std::ios::trunc);
  // The generated source defines catalogueAssets(), the table that resoudreAsset searches.
  index << "// Fichier produit par l'outil embarquer : ne pas modifier.\n"
           "#include \"host/assets/catalogue.h\"\n\n"
           "namespace natavia::hote {\n\n"
           "const std::vector<EntreeAsset>& catalogueAssets() {\n"
           "  static const std::vector<EntreeAsset> table = {\n";
  std::size_t decalage = 0;
  for (const auto& chemin : fichiers) {
    std::ifstream entree(chemin, std::ios::binary);
    const std::string brut((std::istreambuf_iterator<char>(entree)), std::istreambuf_iterator<char>());
    // compressBound gives the worst-case size to allocate; compress2 then lowers taille to the
    // bytes really used, and only those are written.
    uLongf taille = compressBound(brut.size());
    std::string compresse(taille, '\0');
    if (compress2(reinterpret_cast<Bytef*>(compresse.data()), &taille, reinterpret_cast<const Bytef*>(brut.data()),
                  brut.size(), Z_BEST_COMPRESSION) != Z_OK) {
      std::cerr << "Compression impossible : " << chemin << "\n";
      return 1;
    }
    bloc.write(compresse.data(), static_cast<std::streamsize>(taille));
    // Paths are relative with "/" separators on each platform, as the lookup expects. The original
    // size is recorded because decompression needs it to size its buffer.
    index << "      {\"" << fs::relative(chemin, dist).generic_string() << "\", " << decalage << "u, " << taille
          << "u, " << brut.size() << "u},\n";
    // Files compressed to 100 and 40 bytes start at offsets 0 and 100.
    decalage += taille;
  }
  index << "  };\n  return table;\n}\n\n}  // namespace natavia::hote\n";
  // Stream errors persist, so one check here covers the writes made in the loop.
  if (!bloc || !index) {
    std::cerr << "Écriture impossible des assets embarqués\n";
    return 1;
  }
  return 0;
}
