/*
 * Collects 6 bits per character and emits a byte whenever 8 are available.
 */
#include "host/fichiers/base64.h"

namespace natavia::hote {

namespace {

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
    // For "TQ==", T (19) and Q (16) give 1232 on 12 bits; shifting by 4 yields 77, "M", and the
    // last 4 bits are dropped. The mask bounds the accumulator.
    accumulateur = ((accumulateur << 6) | static_cast<unsigned>(v)) & 0xFFFFFFu;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      octets.push_back(static_cast<char>((accumulateur >> bits) & 0xFFu));
    }
  }
  return octets;
}

}  // namespace natavia::hote
