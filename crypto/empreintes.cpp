/*
 * Computes SHA-256 as lowercase hexadecimal, in one call for bytes and text, or block by block for
 * a stream.
 */
#include "crypto/empreintes.h"

#include <gcrypt.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "crypto/bibliotheque.h"
#include "crypto/hex.h"

namespace natavia::crypto {

std::optional<std::string> sha256Hex(std::span<const std::uint8_t> octets) {
  if (!bibliothequePrete()) return std::nullopt;
  std::array<std::uint8_t, 32> resume{};
  gcry_md_hash_buffer(GCRY_MD_SHA256, resume.data(), octets.data(), octets.size());
  return enHex(resume);
}

std::optional<std::string> sha256Hex(std::istream& flux) {
  if (!bibliothequePrete()) return std::nullopt;
  gcry_md_hd_t contexte = nullptr;
  if (gcry_md_open(&contexte, GCRY_MD_SHA256, 0) != 0) return std::nullopt;
  // The guard closes the context on each return below.
  std::unique_ptr<gcry_md_handle, void (*)(gcry_md_hd_t)> garde(contexte, gcry_md_close);
  std::vector<char> bloc(1 << 16);
  while (flux) {
    flux.read(bloc.data(), static_cast<std::streamsize>(bloc.size()));
    // The last read usually comes up short and sets the failure bit, so gcount() decides what is
    // hashed: a 70000-byte stream gives 65536, then 4464.
    if (flux.gcount() > 0) gcry_md_write(contexte, bloc.data(), static_cast<std::size_t>(flux.gcount()));
  }
  // The loop ends on any stream failure; only a clean end of file yields a digest.
  if (flux.bad() || !flux.eof()) return std::nullopt;
  std::array<std::uint8_t, 32> resume{};
  // The digest belongs to the context, so it is copied before the guard closes it.
  std::copy_n(gcry_md_read(contexte, GCRY_MD_SHA256), resume.size(), resume.begin());
  return enHex(resume);
}

std::optional<std::string> sha256Hex(std::string_view texte) {
  return sha256Hex(std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()));
}

}  // namespace natavia::crypto
