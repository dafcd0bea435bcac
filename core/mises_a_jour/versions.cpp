/*
 * Compares version numbers by value and not as text, so "2.10.0" ranks above "2.9.0". Each string
 * is first reduced to three integers, then the first differing pair decides.
 */
#include "core/mises_a_jour/versions.h"

#include <array>
#include <cstdint>

namespace natavia::maj {

namespace {

std::array<std::uint64_t, 3> parties(std::string_view v) {
  if (!v.empty() && (v.front() == 'v' || v.front() == 'V')) v.remove_prefix(1);
  std::array<std::uint64_t, 3> p{0, 0, 0};
  for (std::size_t i = 0; i < 3 && !v.empty(); ++i) {
    const std::size_t point = v.find('.');
    const std::string_view partie = v.substr(0, point);
    std::uint64_t n = 0;
    // Plafonné : un numéro démesuré ne déborde pas.
    for (char c : partie) {
      // Reading stops at the first non-digit, so "10-beta" counts as 10.
      if (c < '0' || c > '9') break;
      n = n > 100000000000ULL ? n : n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    p[i] = n;
    // Without this exit, npos + 1 would wrap to 0, nothing would be removed, and "2" would be read
    // as 2.2.2.
    if (point == std::string_view::npos) break;
    v.remove_prefix(point + 1);
  }
  return p;
}

}  // namespace

int comparerVersions(std::string_view a, std::string_view b) {
  const auto pa = parties(a);
  const auto pb = parties(b);
  for (std::size_t i = 0; i < 3; ++i) {
    if (pa[i] > pb[i]) return 1;
    if (pa[i] < pb[i]) return -1;
  }
  return 0;
}

}  // namespace natavia::maj
