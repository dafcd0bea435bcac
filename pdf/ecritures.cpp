#include "pdf/ecritures.h"

#include <algorithm>
#include <array>

namespace natavia::pdf {

namespace {

// Lettres qui se lient à la suivante (deux côtés) ou à la précédente seulement ; la forme
// isolée est suivie de la finale, puis pour les premières de l'initiale et de la médiane.
enum class Liaison : std::uint8_t { Aucune, Droite, Double, Transparente };

struct Lettre {
  char32_t caractere;
  char32_t isolee;
  bool doubleLiaison;
};

constexpr std::array<Lettre, 45> kLettres = {{
    {0x0621, 0xFE80, false}, {0x0622, 0xFE81, false}, {0x0623, 0xFE83, false}, {0x0624, 0xFE85, false},
    {0x0625, 0xFE87, false}, {0x0626, 0xFE89, true},  {0x0627, 0xFE8D, false}, {0x0628, 0xFE8F, true},
    {0x0629, 0xFE93, false}, {0x062A, 0xFE95, true},  {0x062B, 0xFE99, true},  {0x062C, 0xFE9D, true},
    {0x062D, 0xFEA1, true},  {0x062E, 0xFEA5, true},  {0x062F, 0xFEA9, false}, {0x0630, 0xFEAB, false},
    {0x0631, 0xFEAD, false}, {0x0632, 0xFEAF, false}, {0x0633, 0xFEB1, true},  {0x0634, 0xFEB5, true},
    {0x0635, 0xFEB9, true},  {0x0636, 0xFEBD, true},  {0x0637, 0xFEC1, true},  {0x0638, 0xFEC5, true},
    {0x0639, 0xFEC9, true},  {0x063A, 0xFECD, true},  {0x0641, 0xFED1, true},  {0x0642, 0xFED5, true},
    {0x0643, 0xFED9, true},  {0x0644, 0xFEDD, true},  {0x0645, 0xFEE1, true},  {0x0646, 0xFEE5, true},
    {0x0647, 0xFEE9, true},  {0x0648, 0xFEED, false}, {0x0649, 0xFEEF, false}, {0x064A, 0xFEF1, true},
    {0x0671, 0xFB50, false}, {0x067E, 0xFB56, true},  {0x0686, 0xFB7A, true},  {0x0698, 0xFB8A, false},
    {0x06A4, 0xFB6A, true},  {0x06A9, 0xFB8E, true},  {0x06AF, 0xFB92, true},  {0x06BA, 0xFB9E, false},
    {0x06CC, 0xFBFC, true},
}};

const Lettre* lettre(char32_t c) {
  const auto it = std::lower_bound(kLettres.begin(), kLettres.end(), c,
                                   [](const Lettre& l, char32_t v) { return l.caractere < v; });
  return it != kLettres.end() && it->caractere == c ? &*it : nullptr;
}

bool marqueArabe(char32_t c) {
  return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) ||
         c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

Liaison liaison(char32_t c) {
  if (c == 0x0640) return Liaison::Double;  // tatouil : allonge la liaison
  if (marqueArabe(c)) return Liaison::Transparente;
  const Lettre* l = lettre(c);
  if (!l || c == 0x0621) return Liaison::Aucune;
  return l->doubleLiaison ? Liaison::Double : Liaison::Droite;
}

// Alif (avec ou sans hamza ou madda) -> ligature lam-alif isolée ; la finale suit.
char32_t ligatureLamAlif(char32_t alif) {
  switch (alif) {
    case 0x0622: return 0xFEF5;
    case 0x0623: return 0xFEF7;
    case 0x0625: return 0xFEF9;
    case 0x0627: return 0xFEFB;
    default: return 0;
  }
}

}  // namespace

std::vector<FormeArabe> formesArabes(std::u32string_view texte) {
  std::vector<FormeArabe> formes;
  formes.reserve(texte.size());
  // Liaison du voisin non transparent, de chaque côté.
  auto voisin = [&](std::size_t i, int pas) {
    for (auto k = static_cast<std::ptrdiff_t>(i) + pas; k >= 0 && k < static_cast<std::ptrdiff_t>(texte.size());
         k += pas) {
      const Liaison l = liaison(texte[static_cast<std::size_t>(k)]);
      if (l != Liaison::Transparente) return std::pair{l, static_cast<std::size_t>(k)};
    }
    return std::pair{Liaison::Aucune, texte.size()};
  };
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char32_t c = texte[i];
    const Lettre* l = lettre(c);
    if (!l) {
      formes.push_back({c, c, 0});
      continue;
    }
    const Liaison propre = liaison(c);
    const bool liePrecedente = propre != Liaison::Aucune && voisin(i, -1).first == Liaison::Double;
    const auto [suivante, position] = voisin(i, +1);
    const bool lieSuivante = propre == Liaison::Double && (suivante == Liaison::Double || suivante == Liaison::Droite);
    if (c == 0x0644 && position == i + 1 && ligatureLamAlif(texte[i + 1])) {
      formes.push_back({ligatureLamAlif(texte[i + 1]) + (liePrecedente ? 1 : 0), c, texte[i + 1]});
      ++i;
      continue;
    }
    char32_t forme = l->isolee;
    if (liePrecedente && lieSuivante)
      forme += 3;
    else if (lieSuivante)
      forme += 2;
    else if (liePrecedente)
      forme += 1;
    formes.push_back({forme, c, 0});
  }
  return formes;
}

Sens sensDe(char32_t c) {
  if ((c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) return Sens::Chiffre;
  if (marqueArabe(c) || (c >= 0x0591 && c <= 0x05C7) || (c >= 0x07EB && c <= 0x07F3) || (c >= 0x1E944 && c <= 0x1E94A))
    return Sens::Marque;
  const bool droiteGauche = (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
                            (c >= 0xFE70 && c <= 0xFEFE) || (c >= 0x10800 && c <= 0x10FFF) ||
                            (c >= 0x1E800 && c <= 0x1EFFF);
  if (droiteGauche) return Sens::DroiteGauche;
  if (c < 0x80) {
    const bool lettre = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    return lettre ? Sens::GaucheDroite : Sens::Neutre;
  }
  if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x00A0 && c <= 0x00BF) || c == 0x00D7 || c == 0x00F7 ||
      (c >= 0x3000 && c <= 0x303F))
    return Sens::Neutre;
  return Sens::GaucheDroite;
}

std::vector<std::size_t> ordreVisuel(const std::vector<Sens>& sens) {
  const std::size_t n = sens.size();
  std::vector<std::size_t> ordre(n);
  for (std::size_t i = 0; i < n; ++i) ordre[i] = i;
  std::size_t i = 0;
  while (i < n) {
    if (sens[i] != Sens::DroiteGauche) {
      ++i;
      continue;
    }
    // Passage : de cette lettre à la dernière lettre de droite à gauche (ou au dernier nombre
    // qui la suit) avant une lettre de gauche à droite.
    std::size_t fin = i + 1, dernier = i + 1;
    for (; fin < n && sens[fin] != Sens::GaucheDroite; ++fin)
      if (sens[fin] != Sens::Neutre) dernier = fin + 1;
    // Groupes gardés dans leur ordre : les nombres. Une marque passe devant sa lettre : les
    // marques arabes de DejaVu Sans, de chasse nulle, se dessinent sur le glyphe qui les suit.
    std::vector<std::pair<std::size_t, std::size_t>> groupes;
    for (std::size_t k = i; k < dernier;) {
      std::size_t z = k + 1;
      if (sens[k] == Sens::Chiffre)
        while (z < dernier && sens[z] == Sens::Chiffre) ++z;
      groupes.emplace_back(k, z);
      k = z;
    }
    std::size_t position = i;
    for (auto g = groupes.rbegin(); g != groupes.rend(); ++g)
      for (std::size_t k = g->first; k < g->second; ++k) ordre[position++] = k;
    i = dernier;
  }
  return ordre;
}

}  // namespace natavia::pdf
