/*
 * Reads an image given as a base64 data URL, prepares the bytes a PDF can embed, and offers the
 * Flate compression used for other streams too. lireImage looks in a small shared cache and calls
 * decoder on a miss. A JPEG with one or three components keeps its own bytes; other images become
 * compressed pixels, with any transparency set apart as a mask.
 */
#include "pdf/images.h"

#include <stb/stb_image.h>
#include <zlib.h>

#include <list>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

#include "core/csv/base64.h"

namespace natavia::pdf {

namespace {

// Nombre de composantes déclaré par l'en-tête de trame du JPEG ; 0 s'il manque.
int composantesJpeg(std::string_view j) {
  std::size_t i = 2;
  while (i + 4 <= j.size()) {
    if (static_cast<unsigned char>(j[i]) != 0xFF) return 0;
    const auto marqueur = static_cast<unsigned char>(j[i + 1]);
    const std::size_t longueur = (static_cast<unsigned char>(j[i + 2]) << 8) | static_cast<unsigned char>(j[i + 3]);
    const bool trame = marqueur >= 0xC0 && marqueur <= 0xCF && marqueur != 0xC4 && marqueur != 0xC8 && marqueur != 0xCC;
    // The count follows the marker (2 bytes), length (2), precision (1), height (2) and width (2),
    // hence offset 9.
    if (trame) return i + 9 < j.size() ? static_cast<unsigned char>(j[i + 9]) : 0;
    // The length counts its own two bytes but not the marker: a segment at 2 of length 16 leads to
    // 20.
    i += 2 + longueur;
  }
  return 0;
}

struct LibererStb {
  void operator()(unsigned char* p) const { stbi_image_free(p); }
};

std::shared_ptr<const ImagePdf> decoder(std::string_view source) {
  if (source.substr(0, 5) != "data:") return nullptr;
  const std::size_t virgule = source.find(',');
  if (virgule == std::string_view::npos || source.substr(0, virgule).find(";base64") == std::string_view::npos)
    return nullptr;
  const auto octets = csv::decoderBase64(source.substr(virgule + 1));
  // The lower bound allows the look at the first two bytes further down, the upper one the
  // conversion to int.
  if (!octets || octets->size() < 8 || octets->size() > 0x7FFFFFFF) return nullptr;

  const auto* brut = reinterpret_cast<const stbi_uc*>(octets->data());
  const int taille = static_cast<int>(octets->size());
  int l = 0, h = 0, n = 0;
  // Le décodage complet vérifie que l'image n'est pas abîmée, JPEG compris.
  std::unique_ptr<unsigned char, LibererStb> pixels(stbi_load_from_memory(brut, taille, &l, &h, &n, 0));
  if (!pixels || l <= 0 || h <= 0 || n < 1 || n > 4) return nullptr;

  auto resultat = std::make_shared<ImagePdf>();
  ImagePdf& image = *resultat;
  image.largeur = l;
  image.hauteur = h;
  const bool estJpeg =
      static_cast<unsigned char>((*octets)[0]) == 0xFF && static_cast<unsigned char>((*octets)[1]) == 0xD8;
  const int composantes = estJpeg ? composantesJpeg(*octets) : 0;
  // A JPEG with another count, such as 4, or with no frame header found, goes on as decoded
  // pixels.
  if (estJpeg && (composantes == 1 || composantes == 3)) {
    image.jpeg = true;
    image.composantes = composantes;
    image.donnees = std::move(*octets);
    return resultat;
  }

  const bool alpha = n == 2 || n == 4;
  image.composantes = n <= 2 ? 1 : 3;
  const std::size_t nombre = static_cast<std::size_t>(l) * static_cast<std::size_t>(h);
  image.donnees.resize(nombre * static_cast<std::size_t>(image.composantes));
  if (alpha) image.masque.resize(nombre);
  bool opaque = true;
  const unsigned char* p = pixels.get();
  // Alpha is the last of the n bytes: with n = 4, three go to the colours and the fourth to the
  // mask.
  for (std::size_t i = 0; i < nombre; ++i, p += n) {
    for (int k = 0; k < image.composantes; ++k)
      image.donnees[i * static_cast<std::size_t>(image.composantes) + static_cast<std::size_t>(k)] =
          static_cast<char>(p[k]);
    if (alpha) {
      image.masque[i] = static_cast<char>(p[n - 1]);
      opaque = opaque && p[n - 1] == 255;
    }
  }
  image.donnees = compresserFlate(image.donnees);
  // A mask at 255 everywhere changes nothing; once emptied, ecrireImage writes no /SMask.
  image.masque = opaque ? std::string() : compresserFlate(image.masque);
  return resultat;
}

}  // namespace

std::string compresserFlate(std::string_view donnees) {
  // An upper bound for the worst case; compress2 then replaces it with the real size, hence the
  // resize.
  uLongf taille = compressBound(static_cast<uLong>(donnees.size()));
  std::string sortie(taille, '\0');
  if (compress2(reinterpret_cast<Bytef*>(sortie.data()), &taille, reinterpret_cast<const Bytef*>(donnees.data()),
                static_cast<uLong>(donnees.size()), 6) != Z_OK)
    throw std::bad_alloc();
  sortie.resize(taille);
  return sortie;
}

std::shared_ptr<const ImagePdf> lireImage(std::string_view source) {
  // Les huit dernières sources, la plus récente en tête ; une image illisible aussi.
  static std::mutex verrou;
  static std::list<std::pair<std::string, std::shared_ptr<const ImagePdf>>> recentes;
  {
    const std::lock_guard garde(verrou);
    for (auto it = recentes.begin(); it != recentes.end(); ++it)
      if (it->first == source) {
        recentes.splice(recentes.begin(), recentes, it);
        return it->second;
      }
  }
  // Decoded outside the lock, so a slow image does not hold up other threads. Two threads may then
  // decode the same source and both add it, which costs only a slot.
  auto image = decoder(source);
  const std::lock_guard garde(verrou);
  recentes.emplace_front(std::string(source), image);
  if (recentes.size() > 8) recentes.pop_back();
  return image;
}

}  // namespace natavia::pdf
