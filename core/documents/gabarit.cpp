/*
 * Picks between two constant A4 layouts, handing back a reference to shared data that is never
 * copied; an unknown orientation falls back to portrait.
 */
#include "core/documents/gabarit.h"

namespace natavia::documents {

namespace {

const GabaritPage kPortrait{false, 595.28, 841.89, 539, 28, 42, 12, 6, 5, 9, 2, 12, "A4 Portrait"};
const GabaritPage kPaysage{true, 841.89, 595.28, 786, 28, 42, 10, 9, 8, 8.5, 3, 10, "A4 Paysage"};

}  // namespace

const GabaritPage& gabaritPage(const std::string& orientation) {
  return orientation == "landscape" ? kPaysage : kPortrait;
}

}  // namespace natavia::documents
