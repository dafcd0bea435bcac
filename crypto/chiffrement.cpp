#include "crypto/chiffrement.h"

#include <gcrypt.h>

#include <memory>

#include "crypto/bibliotheque.h"

namespace natavia::crypto {

namespace {

struct FermerChiffreur {
  void operator()(gcry_cipher_hd_t h) const { gcry_cipher_close(h); }
};
using Chiffreur = std::unique_ptr<std::remove_pointer_t<gcry_cipher_hd_t>, FermerChiffreur>;

Chiffreur ouvrir(const CleAes& cle, const IvGcm& iv) {
  if (!bibliothequePrete()) return nullptr;
  gcry_cipher_hd_t h = nullptr;
  if (gcry_cipher_open(&h, GCRY_CIPHER_AES256, GCRY_CIPHER_MODE_GCM, 0) != 0) return nullptr;
  Chiffreur chiffreur(h);
  if (gcry_cipher_setkey(h, cle.data(), cle.size()) != 0 || gcry_cipher_setiv(h, iv.data(), iv.size()) != 0) {
    return nullptr;
  }
  return chiffreur;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> chiffrerAesGcm(const CleAes& cle, const IvGcm& iv,
                                                        std::span<const std::uint8_t> clair) {
  auto chiffreur = ouvrir(cle, iv);
  if (!chiffreur) return std::nullopt;
  std::vector<std::uint8_t> sortie(clair.size() + kTailleEtiquetteGcm);
  gcry_cipher_final(chiffreur.get());
  if (gcry_cipher_encrypt(chiffreur.get(), sortie.data(), clair.size(), clair.data(), clair.size()) != 0 ||
      gcry_cipher_gettag(chiffreur.get(), sortie.data() + clair.size(), kTailleEtiquetteGcm) != 0) {
    return std::nullopt;
  }
  return sortie;
}

std::optional<std::vector<std::uint8_t>> dechiffrerAesGcm(const CleAes& cle, const IvGcm& iv,
                                                          std::span<const std::uint8_t> chiffreEtEtiquette) {
  if (chiffreEtEtiquette.size() < kTailleEtiquetteGcm) return std::nullopt;
  auto chiffreur = ouvrir(cle, iv);
  if (!chiffreur) return std::nullopt;
  const std::size_t taille = chiffreEtEtiquette.size() - kTailleEtiquetteGcm;
  std::vector<std::uint8_t> clair(taille);
  gcry_cipher_final(chiffreur.get());
  if (gcry_cipher_decrypt(chiffreur.get(), clair.data(), taille, chiffreEtEtiquette.data(), taille) != 0 ||
      gcry_cipher_checktag(chiffreur.get(), chiffreEtEtiquette.data() + taille, kTailleEtiquetteGcm) != 0) {
    return std::nullopt;
  }
  return clair;
}

}  // namespace natavia::crypto
