/*
 * Turns a text into a QR code: matriceQr picks a version and fills the grid, svgQr draws it, and
 * qrCodeSvg wraps the drawing in a data: address. Fixed patterns are placed first and mark their
 * modules as reserved; the data then zigzags through what is left. The text goes through
 * motsDeDonnees, which packs it into words, then motsEntrelaces, which cuts them into blocks and
 * adds Reed–Solomon correction.
 */
#include "core/qr/qr.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace natavia::qr {

namespace {

using Octets = std::vector<std::uint8_t>;

struct Version {
  int donnees;     // mots de données au niveau L
  int correction;  // mots de correction par bloc
  int blocs;
  std::vector<int> alignements;
};

// Row i describes version i + 1, whose side is 21 + 4 × i modules. Version 6 holds 136 data words
// in 2 blocks of 68, each with its own 18 correction words.
const Version kVersions[] = {
    {19, 7, 1, {}},        {34, 10, 1, {6, 18}},  {55, 15, 1, {6, 22}},      {80, 20, 1, {6, 26}},
    {108, 26, 1, {6, 30}}, {136, 18, 2, {6, 34}}, {156, 20, 2, {6, 22, 38}}, {194, 24, 2, {6, 24, 42}},
};
constexpr std::size_t kOctetsMax = 192;
// The 15 format bits, already protected and masked; they must change together with the level or
// the mask formula in matriceQr.
constexpr int kFormatLMasque0 = 0x77C4;
constexpr int kInformationsVersion[] = {0x7C94, 0x85BC};  // versions 7 et 8

// Product in GF(256) modulo 0x11D, by shift and add from the top bit of y: 0x80 times 2 shifts to
// 0x100 and is reduced to 0x1D.
std::uint8_t multiplier(std::uint8_t x, std::uint8_t y) {
  int z = 0;
  for (int i = 7; i >= 0; --i) {
    z = (z << 1) ^ ((z >> 7) * 0x11D);
    z ^= ((y >> i) & 1) * x;
  }
  return static_cast<std::uint8_t>(z);
}

// Générateur : produit des (x − α^i) pour i de 0 à n − 1, sans le terme de tête.
Octets diviseur(int degre) {
  Octets resultat(static_cast<std::size_t>(degre), 0);
  resultat.back() = 1;
  std::uint8_t racine = 1;
  // Each turn multiplies the polynomial by (x − α^i), highest coefficient first. For degree 2 the
  // array goes from {0, 1} to {1, 1}, then {3, 2}, meaning x² + 3x + 2.
  for (int i = 0; i < degre; ++i) {
    for (std::size_t j = 0; j < resultat.size(); ++j) {
      resultat[j] = multiplier(resultat[j], racine);
      if (j + 1 < resultat.size()) resultat[j] ^= resultat[j + 1];
    }
    racine = multiplier(racine, 0x02);
  }
  return resultat;
}

// Remainder of the data polynomial divided by the generator. The generator's leading 1 is implied,
// so the remainder shifts one place before the products are added.
Octets correction(const Octets& donnees, const Octets& generateur) {
  Octets reste(generateur.size(), 0);
  for (const auto octet : donnees) {
    const std::uint8_t facteur = octet ^ reste.front();
    reste.erase(reste.begin());
    reste.push_back(0);
    for (std::size_t i = 0; i < reste.size(); ++i) reste[i] ^= multiplier(generateur[i], facteur);
  }
  return reste;
}

// Packs mode, length and bytes, most significant bit first: "A" gives 0x40, 0x14, 0x10, then
// padding. The capacity must be at least the text size plus 2, and the 8-bit length field relies
// on the cut to 192 bytes.
Octets motsDeDonnees(const std::string& texte, std::size_t capacite) {
  std::vector<bool> bits;
  const auto ajouter = [&bits](unsigned valeur, int nombre) {
    for (int i = nombre - 1; i >= 0; --i) bits.push_back(((valeur >> i) & 1u) != 0);
  };
  ajouter(0b0100, 4);
  ajouter(static_cast<unsigned>(texte.size()), 8);
  for (const char c : texte) ajouter(static_cast<unsigned char>(c), 8);
  for (int i = 0; i < 4 && bits.size() < capacite * 8; ++i) bits.push_back(false);
  while (bits.size() % 8 != 0) bits.push_back(false);
  Octets mots;
  for (std::size_t i = 0; i < bits.size(); i += 8) {
    std::uint8_t mot = 0;
    for (std::size_t j = 0; j < 8; ++j) mot = static_cast<std::uint8_t>((mot << 1) | (bits[i + j] ? 1 : 0));
    mots.push_back(mot);
  }
  // The XOR of 236 and 17 turns one value into the other, so the padding alternates.
  for (std::uint8_t remplissage = 236; mots.size() < capacite; remplissage ^= 236 ^ 17) mots.push_back(remplissage);
  return mots;
}

// Blocs égaux, données entrelacées colonne par colonne, puis corrections de même.
Octets motsEntrelaces(const Octets& donnees, const Version& v) {
  const std::size_t parBloc = donnees.size() / static_cast<std::size_t>(v.blocs);
  const Octets generateur = diviseur(v.correction);
  std::vector<Octets> blocs, corrections;
  for (int b = 0; b < v.blocs; ++b) {
    blocs.emplace_back(donnees.begin() + static_cast<long>(b * parBloc),
                       donnees.begin() + static_cast<long>((b + 1) * parBloc));
    corrections.push_back(correction(blocs.back(), generateur));
  }
  Octets resultat;
  for (std::size_t i = 0; i < parBloc; ++i)
    for (const auto& bloc : blocs) resultat.push_back(bloc[i]);
  for (std::size_t i = 0; i < static_cast<std::size_t>(v.correction); ++i)
    for (const auto& bloc : corrections) resultat.push_back(bloc[i]);
  return resultat;
}

// modules holds the colours; reserves marks the places of fixed patterns, which the data must
// skip.
struct Construction {
  int taille;
  std::vector<std::vector<bool>> modules, reserves;

  explicit Construction(int t)
      : taille(t), modules(t, std::vector<bool>(t, false)), reserves(t, std::vector<bool>(t, false)) {}

  void poser(int ligne, int colonne, bool sombre) {
    modules[ligne][colonne] = sombre;
    reserves[ligne][colonne] = true;
  }

  // Draws a 7 × 7 finder from its top left corner, plus the light border around it; border modules
  // outside the grid are skipped.
  void repere(int ligne, int colonne) {
    for (int dl = -1; dl <= 7; ++dl)
      for (int dc = -1; dc <= 7; ++dc) {
        const int l = ligne + dl, c = colonne + dc;
        if (l < 0 || c < 0 || l >= taille || c >= taille) continue;
        const bool dansCarre = dl >= 0 && dl <= 6 && dc >= 0 && dc <= 6;
        const bool anneauBlanc = (dl == 1 || dl == 5) && dc >= 1 && dc <= 5;
        const bool colonneBlanche = (dc == 1 || dc == 5) && dl >= 1 && dl <= 5;
        poser(l, c, dansCarre && !anneauBlanc && !colonneBlanche);
      }
  }

  void alignement(int ligne, int colonne) {
    for (int dl = -2; dl <= 2; ++dl)
      for (int dc = -2; dc <= 2; ++dc) poser(ligne + dl, colonne + dc, std::max(std::abs(dl), std::abs(dc)) != 1);
  }
};

}  // namespace

MatriceQr matriceQr(const std::string& texteEntier) {
  const std::string texte = texteEntier.substr(0, kOctetsMax);
  // The smallest version that fits wins: 20 bytes need 22 words, so version 2 with its 34 is
  // chosen. After the cut to 192 bytes, version 8 is large enough.
  int indice = 7;
  for (int i = 0; i < 8; ++i)
    if (static_cast<std::size_t>(kVersions[i].donnees) >= texte.size() + 2) {
      indice = i;
      break;
    }
  const Version& v = kVersions[indice];
  Construction m(21 + 4 * indice);
  const int t = m.taille;

  m.repere(0, 0);
  m.repere(0, t - 7);
  m.repere(t - 7, 0);
  for (int i = 8; i < t - 8; ++i) {
    m.poser(6, i, i % 2 == 0);
    m.poser(i, 6, i % 2 == 0);
  }
  for (const int l : v.alignements)
    for (const int c : v.alignements) {
      // Crossings that fall on the three finders are left out; version 2 keeps only (18, 18) of
      // its four.
      const bool surRepere = (l == 6 && c == 6) || (l == 6 && c == t - 7) || (l == t - 7 && c == 6);
      if (!surRepere) m.alignement(l, c);
    }
  // Format (niveau L, masque 0) dans ses deux zones, et le module toujours sombre.
  const auto bit = [](int valeur, int i) { return ((valeur >> i) & 1) != 0; };
  for (int i = 0; i <= 5; ++i) m.poser(i, 8, bit(kFormatLMasque0, i));
  m.poser(7, 8, bit(kFormatLMasque0, 6));
  m.poser(8, 8, bit(kFormatLMasque0, 7));
  m.poser(8, 7, bit(kFormatLMasque0, 8));
  for (int i = 9; i < 15; ++i) m.poser(8, 14 - i, bit(kFormatLMasque0, i));
  for (int i = 0; i < 8; ++i) m.poser(8, t - 1 - i, bit(kFormatLMasque0, i));
  for (int i = 8; i < 15; ++i) m.poser(t - 15 + i, 8, bit(kFormatLMasque0, i));
  m.poser(t - 8, 8, true);
  if (indice >= 6) {
    const int info = kInformationsVersion[indice - 6];
    for (int i = 0; i < 18; ++i) {
      const int a = t - 11 + i % 3, b = i / 3;
      m.poser(b, a, bit(info, i));
      m.poser(a, b, bit(info, i));
    }
  }

  const Octets mots = motsEntrelaces(motsDeDonnees(texte, static_cast<std::size_t>(v.donnees)), v);
  std::size_t i = 0;
  for (int droite = t - 1; droite >= 1; droite -= 2) {
    // Column 6 is the vertical timing line, so the column pairs step over it: 8 and 7, then 5 and
    // 4.
    if (droite == 6) droite = 5;
    // The side is a multiple of 4 plus 1, so the rightmost pair goes up and the next ones
    // alternate.
    const bool montant = ((droite + 1) & 2) == 0;
    for (int pas = 0; pas < t; ++pas)
      for (int j = 0; j < 2; ++j) {
        const int colonne = droite - j;
        const int ligne = montant ? t - 1 - pas : pas;
        if (m.reserves[ligne][colonne]) continue;
        bool sombre = false;
        if (i < mots.size() * 8) {
          sombre = ((mots[i / 8] >> (7 - i % 8)) & 1) != 0;
          ++i;
        }
        // Mask 0 flips the modules where row plus column is even. Places left after the last word
        // count as light and are masked too.
        m.modules[ligne][colonne] = sombre != ((ligne + colonne) % 2 == 0);
      }
  }
  return {indice + 1, t, std::move(m.modules)};
}

std::string svgQr(const MatriceQr& matrice, int taillePixels) {
  // The margin adds 4 modules on both sides, hence + 8 here and + 4 on the coordinates.
  const std::string cote = std::to_string(matrice.taille + 8);
  const std::string pixels = std::to_string(taillePixels);
  std::string chemin;
  for (int l = 0; l < matrice.taille; ++l)
    for (int c = 0; c < matrice.taille; ++c)
      if (matrice.modules[l][c]) chemin += "M" + std::to_string(c + 4) + "," + std::to_string(l + 4) + "h1v1h-1z";
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + pixels + "\" height=\"" + pixels + "\" viewBox=\"0 0 " +
         cote + " " + cote + "\" shape-rendering=\"crispEdges\"><rect width=\"" + cote + "\" height=\"" + cote +
         "\" fill=\"#FFFFFF\"/><path fill=\"#111318\" d=\"" + chemin + "\"/></svg>";
}

std::string qrCodeSvg(const std::string& texte, int taillePixels) {
  const std::string svg = svgQr(matriceQr(texte), taillePixels);
  static const char* const kHex = "0123456789ABCDEF";
  std::string url = "data:image/svg+xml;charset=utf-8,";
  for (const char c : svg) {
    const auto u = static_cast<unsigned char>(c);
    // These are the characters encodeURIComponent leaves alone. The rest becomes %XX byte by byte,
    // so the # of the colours turns into %23 and cannot start a fragment.
    const bool garde = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                       std::string_view("-_.!~*'()").find(c) != std::string_view::npos;
    if (garde) {
      url += c;
    } else {
      url += '%';
      url += kHex[u >> 4];
      url += kHex[u & 15];
    }
  }
  return url;
}

}  // namespace natavia::qr
