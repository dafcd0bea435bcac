/*
 * Checks the PIN as typed, without trimming it: "12345 " is refused.
 */
#include "core/navigation/saisie.h"

#include <algorithm>

namespace natavia::navigation {

bool estPinComplet(std::string_view pin) {
  return pin.size() == 6 && std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace natavia::navigation
