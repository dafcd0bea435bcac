// Code QR d'un lien d'invitation : mode octet, niveau de correction L, versions 1 à 8,
// masque 0, en image SVG dans une adresse data:. Assez pour un lien de jonction.
#pragma once

#include <string>
#include <vector>

namespace natavia::qr {

struct MatriceQr {
  int version = 1;
  int taille = 21;                         // modules par côté
  std::vector<std::vector<bool>> modules;  // [ligne][colonne], vrai : sombre
};

// Le texte au-delà de 192 octets est coupé : la version 8 n'en porte pas plus.
MatriceQr matriceQr(const std::string& texte);

// SVG de la matrice avec une zone calme de 4 modules.
std::string svgQr(const MatriceQr& matrice, int taillePixels);

// "data:image/svg+xml;charset=utf-8," suivi du SVG encodé comme un composant d'URI.
std::string qrCodeSvg(const std::string& texte, int taillePixels = 220);

}  // namespace natavia::qr
