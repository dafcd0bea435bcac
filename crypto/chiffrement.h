// AES-256-GCM des sauvegardes : le chiffré est suivi de son étiquette d'authentification
// de 16 octets, comme dans l'enveloppe écrite sur disque.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct gcry_cipher_handle;

namespace natavia::crypto {

inline constexpr std::size_t kTailleCleAes = 32;
inline constexpr std::size_t kTailleIvGcm = 12;
inline constexpr std::size_t kTailleEtiquetteGcm = 16;

using CleAes = std::array<std::uint8_t, kTailleCleAes>;
using IvGcm = std::array<std::uint8_t, kTailleIvGcm>;

// Chiffré puis étiquette ; vide seulement si libgcrypt échoue.
std::optional<std::vector<std::uint8_t>> chiffrerAesGcm(const CleAes& cle, const IvGcm& iv,
                                                        std::span<const std::uint8_t> clair);

// Déchiffrement par morceaux d'un chiffré qui ne tient pas en mémoire. L'étiquette ne se
// vérifie qu'après le dernier morceau : jusque-là le clair rendu n'est pas authentifié et ne
// doit rien décider de définitif (la restauration l'écrit dans une transaction qu'elle
// n'engage qu'une fois l'étiquette reconnue).
class DechiffrementGcm {
 public:
  // Vide seulement si libgcrypt échoue.
  static std::optional<DechiffrementGcm> ouvrir(const CleAes& cle, const IvGcm& iv);

  // `clair` reçoit autant d'octets que `chiffre` ; `dernier` pour le dernier morceau.
  bool dechiffrer(std::span<const std::uint8_t> chiffre, std::uint8_t* clair, bool dernier);
  // Faux pour une mauvaise clé, des octets altérés ou tronqués.
  bool etiquetteValide(std::span<const std::uint8_t> etiquette);

 private:
  struct Fermer {
    void operator()(gcry_cipher_handle* h) const;
  };
  explicit DechiffrementGcm(std::unique_ptr<gcry_cipher_handle, Fermer> h) : h_(std::move(h)) {}
  std::unique_ptr<gcry_cipher_handle, Fermer> h_;
};

}  // namespace natavia::crypto
