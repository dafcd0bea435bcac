/*
 * Converts between bytes and Base64 text, with each direction a single pass that keeps its state
 * in local variables. The encoder takes three bytes at a time and pads the tail; the decoder
 * gathers six bits per character and emits a byte as soon as eight are waiting.
 */
#include "core/csv/base64.h"

namespace natavia::csv {

namespace {

// Returns 0 to 63, or -1 outside the alphabet. "=" also gives -1, which is why the decoder tests
// for it beforehand.
int valeurBase64(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::optional<std::string> decoderBase64(std::string_view texte) {
  std::string octets;
  octets.reserve(texte.size() / 4 * 3 + 3);
  unsigned accumulateur = 0;
  int bits = 0;
  for (char c : texte) {
    if (c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ') continue;
    if (c == '=') break;
    const int v = valeurBase64(c);
    if (v < 0) return std::nullopt;
    // At most 6 bits wait between characters, so 24 bits are ample and the mask keeps old ones
    // from piling up. For "TWE=", T and W give 1238 on 12 bits; shifted by 4 that is 77, "M". E
    // then yields 97, "a".
    accumulateur = ((accumulateur << 6) | static_cast<unsigned>(v)) & 0xFFFFFFu;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      octets.push_back(static_cast<char>((accumulateur >> bits) & 0xFFu));
    }
  }
  return octets;
}

std::string versBase64(std::string_view octets) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string sortie;
  sortie.reserve((octets.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < octets.size(); i += 3) {
    // The unsigned char casts keep bytes from 0x80 up from being sign-extended over their
    // neighbours.
    const unsigned n = (static_cast<unsigned char>(octets[i]) << 16) |
                       (static_cast<unsigned char>(octets[i + 1]) << 8) | static_cast<unsigned char>(octets[i + 2]);
    sortie += alphabet[(n >> 18) & 63];
    sortie += alphabet[(n >> 12) & 63];
    sortie += alphabet[(n >> 6) & 63];
    sortie += alphabet[n & 63];
  }
  const std::size_t reste = octets.size() - i;
  // One leftover byte gives two characters and "==", two give three and "=": "M" becomes "TQ=="
  // and "Ma" becomes "TWE=".
  if (reste > 0) {
    unsigned n = static_cast<unsigned char>(octets[i]) << 16;
    if (reste == 2) n |= static_cast<unsigned char>(octets[i + 1]) << 8;
    sortie += alphabet[(n >> 18) & 63];
    sortie += alphabet[(n >> 12) & 63];
    sortie += reste == 2 ? alphabet[(n >> 6) & 63] : '=';
    sortie += '=';
  }
  return sortie;
}

}  // namespace natavia::csv
