#include "core/csv/base64.h"

namespace natavia::csv {

std::string versBase64(std::string_view octets) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string sortie;
  sortie.reserve((octets.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < octets.size(); i += 3) {
    const unsigned n = (static_cast<unsigned char>(octets[i]) << 16) |
                       (static_cast<unsigned char>(octets[i + 1]) << 8) | static_cast<unsigned char>(octets[i + 2]);
    sortie += alphabet[(n >> 18) & 63];
    sortie += alphabet[(n >> 12) & 63];
    sortie += alphabet[(n >> 6) & 63];
    sortie += alphabet[n & 63];
  }
  const std::size_t reste = octets.size() - i;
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
