// Visuels de l'organisation (logo, signature, cachet) : taille de stockage d'une
// image importée et règle d'impression d'un visuel.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace natavia::structure {

inline constexpr int kCotePlusLongVisuel = 1200;

struct Dimensions {
  int largeur = 0;
  int hauteur = 0;
};

// Réduite à 1 200 px au plus sur son plus long côté, proportions gardées, jamais agrandie.
Dimensions dimensionsStockage(Dimensions source);

// Le JPEG reste JPEG ; tout autre format (PNG, WebP) devient PNG, transparence comprise.
std::string typeStockage(std::string_view typeSource);

// "data:image/png|jpeg|webp;base64,<base64>" : rien d'autre ne peut entrer dans un document.
bool estDataUrlImage(std::string_view texte);

// Le visuel à imprimer : son drapeau vrai et une image valide, sinon rien.
// Visuels : "logo" (afficherLogo), "signature" (apposerSignature), "cachet" (apposerCachet).
std::optional<std::string> visuelImprime(const nlohmann::json& structure, std::string_view visuel);

}  // namespace natavia::structure
