// Écritures de droite à gauche dans un PDF sans moteur de mise en forme : les lettres
// arabes prennent leur forme de présentation (isolée, initiale, médiane, finale, ligature
// lam-alif) selon leurs voisines, et chaque ligne est remise dans l'ordre de lecture à
// l'œil. Le texte d'origine reste attaché à chaque forme pour la couche de texte.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace natavia::pdf {

struct FormeArabe {
  char32_t affiche = 0;       // caractère dont le glyphe est dessiné
  char32_t origine = 0;       // caractère du texte
  char32_t ligatureAvec = 0;  // second caractère d'une ligature (alif après lam), sinon 0
};

// Un élément par caractère du texte, sauf l'alif absorbé par une ligature lam-alif.
std::vector<FormeArabe> formesArabes(std::u32string_view texte);

enum class Sens : std::uint8_t {
  GaucheDroite,  // lettres latines et autres écritures de gauche à droite
  DroiteGauche,  // arabe, hébreu, n'ko, adlam…
  Chiffre,       // chiffres : gardent leur ordre, même dans un passage de droite à gauche
  Marque,        // signe diacritique d'une écriture de droite à gauche
  Neutre,        // blancs et ponctuation : prennent le sens de ce qui les entoure
};
Sens sensDe(char32_t c);

// Ordre d'affichage, de gauche à droite, des éléments d'une ligne d'un document écrit de
// gauche à droite : chaque passage qui commence et finit par une lettre de droite à gauche
// est retourné, ses nombres gardant leur ordre.
std::vector<std::size_t> ordreVisuel(const std::vector<Sens>& sens);

}  // namespace natavia::pdf
