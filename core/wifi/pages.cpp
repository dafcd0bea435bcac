/*
 * Decides from the path alone whether a GET receives the page or a file, puts the marker into the
 * page, and turns a path into a file name.
 */
#include "core/wifi/pages.h"

namespace natavia::wifi {

bool estCheminDePage(const std::string& chemin) {
  // The last test is a prefix test, so "/rejoindre-equipe/a.b" is a page despite its dot.
  if (chemin == "/" || chemin == "/rejoindre-equipe" || chemin.rfind("/rejoindre-equipe/", 0) == 0) return true;
  const auto barre = chemin.rfind('/');
  const std::string dernier = barre == std::string::npos ? chemin : chemin.substr(barre + 1);
  return dernier.find('.') == std::string::npos;
}

std::string marquerPage(const std::string& page) {
  static const std::string fin = "</head>";
  if (page.find(fin) == std::string::npos) return kMarqueurPage + page;
  std::string resultat;
  std::size_t debut = 0;
  for (auto pos = page.find(fin); pos != std::string::npos; pos = page.find(fin, debut)) {
    resultat.append(page, debut, pos - debut).append(kMarqueurPage).append(fin);
    // Resuming after the tag just copied avoids finding it again, which would loop forever.
    debut = pos + fin.size();
  }
  return resultat.append(page, debut, std::string::npos);
}

std::optional<std::string> nomDeFichier(const std::string& chemin) {
  const auto debut = chemin.find_first_not_of('/');
  // "//a/b.js" gives "a/b.js"; a path made only of slashes gives an empty name, not an absent one.
  std::string nom = debut == std::string::npos ? std::string() : chemin.substr(debut);
  if (nom.find("..") != std::string::npos) return std::nullopt;
  return nom;
}

}  // namespace natavia::wifi
