// Briques communes des descriptions de pages PDF : un bloc avec ses espaces, un
// paragraphe d'un seul fragment, et la palette des documents.
#pragma once

#include <cmath>
#include <string>
#include <utility>

#include "core/documents/definition_pdf.h"

namespace natavia::documents {

inline constexpr Couleur kBleu = 0x1D3F91;
inline constexpr Couleur kOr = 0xE8A808;
inline constexpr Couleur kTexte = 0x111318;
inline constexpr Couleur kGris334 = 0x334155;
inline constexpr Couleur kGris475 = 0x475569;
inline constexpr Couleur kGris5A6 = 0x5A6070;
inline constexpr Couleur kFondClair = 0xF8FAFC;
inline constexpr Couleur kTraitInterieur = 0x94A3B8;

inline Element element(decltype(Element::bloc) bloc, double avant = 0, double apres = 0, bool insecable = false) {
  Element e;
  e.bloc = std::move(bloc);
  e.avant = avant;
  e.apres = apres;
  e.insecable = insecable;
  return e;
}

inline Element paragraphe(std::string contenu, Face face, double taille, Couleur couleur, Alignement alignement,
                          double avant = 0, double apres = 0) {
  Texte t;
  t.fragments.push_back({std::move(contenu), face, taille, couleur});
  t.alignement = alignement;
  return element(std::move(t), avant, apres);
}

// Bande bleu et or en tête des documents : trois quarts bleus, le reste or.
inline Element bande(double largeur, double hauteur, double apres) {
  const double bleu = std::round(0.74 * largeur);
  Formes f;
  f.hauteur = hauteur;
  f.formes.push_back({false, 0, 0, bleu, hauteur, 0, kBleu});
  f.formes.push_back({false, bleu, 0, largeur - bleu, hauteur, 0, kOr});
  return element(std::move(f), 0, apres);
}

}  // namespace natavia::documents
