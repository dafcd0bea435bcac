// AES-256-GCM des sauvegardes : le chiffré est suivi de son étiquette d'authentification
// de 16 octets, comme dans l'enveloppe écrite sur disque.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace natavia::crypto {

inline constexpr std::size_t kTailleCleAes = 32;
inline constexpr std::size_t kTailleIvGcm = 12;
inline constexpr std::size_t kTailleEtiquetteGcm = 16;

using CleAes = std::array<std::uint8_t, kTailleCleAes>;
using IvGcm = std::array<std::uint8_t, kTailleIvGcm>;

// Chiffré puis étiquette ; vide seulement si libgcrypt échoue.
std::optional<std::vector<std::uint8_t>> chiffrerAesGcm(const CleAes& cle, const IvGcm& iv,
                                                        std::span<const std::uint8_t> clair);

// Le clair, ou vide quand l'étiquette ne correspond pas (mauvaise clé, octets altérés ou
// tronqués) : aucun octet déchiffré n'est rendu avant que l'étiquette soit vérifiée.
std::optional<std::vector<std::uint8_t>> dechiffrerAesGcm(const CleAes& cle, const IvGcm& iv,
                                                          std::span<const std::uint8_t> chiffreEtEtiquette);

}  // namespace natavia::crypto
