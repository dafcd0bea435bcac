// Enveloppe d'une sauvegarde chiffrée : le fichier que d'autres installations lisent.
// Objet JSON indenté de deux espaces, octets écrits en tableaux d'entiers 0–255.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace natavia::sauvegarde {

inline constexpr unsigned kIterations = 600000;
// Au-delà, un fichier venu d'ailleurs bloquerait la dérivation pendant des heures.
inline constexpr unsigned kIterationsMax = 10000000;
inline constexpr std::size_t kTailleSel = 16;
inline constexpr std::size_t kTailleIv = 12;
inline constexpr std::size_t kTailleEtiquette = 16;

struct Enveloppe {
  unsigned iterations = kIterations;
  std::vector<std::uint8_t> sel;
  std::vector<std::uint8_t> iv;
  std::vector<std::uint8_t> donnees;  // chiffré puis étiquette GCM
};

// version, algorithme, kdf, iterations, sel, iv, donnees, dans cet ordre, un octet par
// ligne : le texte que donne la sérialisation JSON indentée de deux espaces.
std::string ecrireEnveloppe(const Enveloppe& enveloppe);

// Lecture en flux, sans arbre JSON des millions d'octets. Vide si le texte n'est pas un
// objet JSON, si `sel` n'a pas 16 octets, `iv` 12, `donnees` au moins l'étiquette, si un
// élément n'est pas un entier 0–255, ou si `iterations` n'est pas un entier de 0 à
// kIterationsMax (absent, null ou 0 : 600 000). Les autres clés ne sont pas contrôlées.
std::optional<Enveloppe> lireEnveloppe(std::string_view texte);

}  // namespace natavia::sauvegarde
