/*
 * Decides how an imported image is sized and typed for storage, and which stored visual may be
 * printed. visuelImprime finds the visual's row in the table, reads the flag and the data it names
 * from the settings, and returns the URL only when the flag is true and the text passes
 * estDataUrlImage. The functions share no mutable state.
 */
#include "core/structure/visuels.h"

#include <algorithm>
#include <cmath>

#include "core/lecture/membres.h"

namespace natavia::structure {

namespace {

bool estCaractereBase64(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
}

struct Visuel {
  std::string_view nom;
  const char* drapeau;
  const char* donnees;
};

constexpr Visuel kVisuels[] = {{"logo", "afficherLogo", "logoDataUrl"},
                               {"signature", "apposerSignature", "signatureDataUrl"},
                               {"cachet", "apposerCachet", "cachetDataUrl"}};

}  // namespace

Dimensions dimensionsStockage(Dimensions source) {
  const int largeur = std::max(1, source.largeur);
  const int hauteur = std::max(1, source.hauteur);
  const int cote = std::max(largeur, hauteur);
  if (cote <= kCotePlusLongVisuel) return {largeur, hauteur};
  // 3000 x 2000 gives a scale of 0.4, hence 1200 x 800. At 5000 x 1 the short side rounds to 0 and
  // is raised back to 1.
  const double echelle = static_cast<double>(kCotePlusLongVisuel) / cote;
  return {std::max(1, static_cast<int>(std::lround(largeur * echelle))),
          std::max(1, static_cast<int>(std::lround(hauteur * echelle)))};
}

std::string typeStockage(std::string_view typeSource) {
  return typeSource == "image/jpeg" || typeSource == "image/jpg" ? "image/jpeg" : "image/png";
}

bool estDataUrlImage(std::string_view texte) {
  constexpr std::string_view kTypes[] = {"data:image/png;base64,", "data:image/jpeg;base64,",
                                         "data:image/webp;base64,"};
  for (std::string_view entete : kTypes) {
    if (texte.substr(0, entete.size()) != entete) continue;
    const std::string_view corps = texte.substr(entete.size());
    // The prefixes exclude one another, so the first match decides. The check covers the alphabet,
    // '=' included, and not the length or the place of the padding.
    return !corps.empty() && std::all_of(corps.begin(), corps.end(), estCaractereBase64);
  }
  return false;
}

std::optional<std::string> visuelImprime(const nlohmann::json& structure, std::string_view visuel) {
  for (const auto& v : kVisuels) {
    if (v.nom != visuel) continue;
    const nlohmann::json& donnees = lecture::membre(structure, v.donnees);
    if (!lecture::vraiDe(structure, v.drapeau) || !donnees.is_string()) return std::nullopt;
    const std::string& url = donnees.get_ref<const std::string&>();
    if (!estDataUrlImage(url)) return std::nullopt;
    return url;
  }
  return std::nullopt;
}

}  // namespace natavia::structure
