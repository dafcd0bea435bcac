// Logo, signature et cachet de l'éditeur, au nom duquel sont délivrés certificats et
// diplômes : fichiers PNG de core/produit/images inclus au noyau à la construction.
#pragma once

#include <string_view>

namespace natavia::produit {

std::string_view logoEmetteurPng();
std::string_view signatureEmetteurPng();
std::string_view cachetEmetteurPng();

}  // namespace natavia::produit
