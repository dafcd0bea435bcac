/*
 * Extracts raw Ed25519 keys from PEM text. blocsPem finds and decodes the blocks with a given
 * label, cleApres accepts a block only if it is the expected header followed by 32 bytes, and the
 * public functions choose which blocks to read and in what form to return them.
 */
#include "core/mises_a_jour/cles.h"

#include "core/csv/base64.h"

namespace natavia::maj {

namespace {

// En-têtes DER fixes des deux formes d'une clé Ed25519 (RFC 8410), suivies des 32 octets.
constexpr std::string_view kEnteteSpki("\x30\x2a\x30\x05\x06\x03\x2b\x65\x70\x03\x21\x00", 12);
// The explicit length is required: the bytes contain zeros, where a view built from the pointer
// alone would stop.
constexpr std::string_view kEntetePkcs8("\x30\x2e\x02\x01\x00\x30\x05\x06\x03\x2b\x65\x70\x04\x22\x04\x20", 16);
constexpr std::size_t kTailleCle = 32;

// Contenu DER de chaque bloc « -----BEGIN <etiquette>----- … -----END <etiquette>----- ».
std::vector<std::string> blocsPem(std::string_view texte, std::string_view etiquette) {
  const std::string debut = "-----BEGIN " + std::string(etiquette) + "-----";
  const std::string fin = "-----END " + std::string(etiquette) + "-----";
  std::vector<std::string> blocs;
  std::size_t position = 0;
  while ((position = texte.find(debut, position)) != std::string_view::npos) {
    const std::size_t corps = position + debut.size();
    const std::size_t arret = texte.find(fin, corps);
    // A block without its end marker stops the search; one that doesn't decode is skipped.
    if (arret == std::string_view::npos) break;
    if (auto der = csv::decoderBase64(texte.substr(corps, arret - corps))) blocs.push_back(std::move(*der));
    position = arret + fin.size();
  }
  return blocs;
}

std::optional<std::string> cleApres(const std::string& der, std::string_view entete) {
  // The size must match exactly, 12 + 32 = 44 or 16 + 32 = 48 bytes, so extra data after the key
  // is refused too.
  if (der.size() != entete.size() + kTailleCle || der.compare(0, entete.size(), entete) != 0) return std::nullopt;
  return der.substr(entete.size());
}

}  // namespace

std::vector<std::string> clesPubliquesPem(std::string_view texte) {
  std::vector<std::string> cles;
  for (const auto& der : blocsPem(texte, "PUBLIC KEY"))
    if (auto cle = cleApres(der, kEnteteSpki)) cles.push_back(versBase64Url(*cle));
  return cles;
}

// Only the first block counts: if it holds another kind of key, later ones aren't tried.
std::optional<std::string> graineEd25519Pem(std::string_view texte) {
  const auto blocs = blocsPem(texte, "PRIVATE KEY");
  if (blocs.empty()) return std::nullopt;
  return cleApres(blocs.front(), kEntetePkcs8);
}

// A 32-byte key gives 44 Base64 characters, the last being "=", hence 43 here.
std::string versBase64Url(std::string_view octets) {
  std::string texte = csv::versBase64(octets);
  while (!texte.empty() && texte.back() == '=') texte.pop_back();
  for (char& c : texte) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return texte;
}

}  // namespace natavia::maj
