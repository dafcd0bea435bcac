/*
 * Encrypts and decrypts AES-256-GCM through libgcrypt handles that share one opening step.
 * Encryption takes the whole clear text at once and appends the tag, while decryption keeps its
 * handle between calls. A decryption runs in order: open, feed the pieces with the last one
 * flagged, then check the tag.
 */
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

// Wrapping the handle before the key is set lets a failure below close it on return.
Chiffreur ouvrir(const CleAes& cle, const IvGcm& iv) {
  if (!bibliothequePrete()) return nullptr;
  gcry_cipher_hd_t h = nullptr;
  if (gcry_cipher_open(&h, GCRY_CIPHER_AES256, GCRY_CIPHER_MODE_GCM, 0) != 0) return nullptr;
  Chiffreur chiffreur(h);
  // The key goes in before the IV because GCM encrypts its starting counter with that key.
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
  // A clear text of 100 bytes gives 116 bytes, with the tag starting at offset 100.
  std::vector<std::uint8_t> sortie(clair.size() + kTailleEtiquetteGcm);
  gcry_cipher_final(chiffreur.get());
  if (gcry_cipher_encrypt(chiffreur.get(), sortie.data(), clair.size(), clair.data(), clair.size()) != 0 ||
      gcry_cipher_gettag(chiffreur.get(), sortie.data() + clair.size(), kTailleEtiquetteGcm) != 0) {
    return std::nullopt;
  }
  return sortie;
}

void DechiffrementGcm::Fermer::operator()(gcry_cipher_handle* h) const { gcry_cipher_close(h); }

std::optional<DechiffrementGcm> DechiffrementGcm::ouvrir(const CleAes& cle, const IvGcm& iv) {
  // The crypto:: prefix reaches the free function; a bare ouvrir would name this method itself.
  auto chiffreur = crypto::ouvrir(cle, iv);
  if (!chiffreur) return std::nullopt;
  // release() hands the handle from one owner type to the other, so it is closed once.
  return DechiffrementGcm(std::unique_ptr<gcry_cipher_handle, Fermer>(chiffreur.release()));
}

bool DechiffrementGcm::dechiffrer(std::span<const std::uint8_t> chiffre, std::uint8_t* clair, bool dernier) {
  if (dernier) gcry_cipher_final(h_.get());
  return chiffre.empty() || gcry_cipher_decrypt(h_.get(), clair, chiffre.size(), chiffre.data(), chiffre.size()) == 0;
}

bool DechiffrementGcm::etiquetteValide(std::span<const std::uint8_t> etiquette) {
  return etiquette.size() == kTailleEtiquetteGcm &&
         gcry_cipher_checktag(h_.get(), etiquette.data(), etiquette.size()) == 0;
}

}  // namespace natavia::crypto
