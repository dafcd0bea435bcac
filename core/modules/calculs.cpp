/*
 * Evaluates a calculated field by looking up its operands in the record, a missing one counting as
 * 0.
 */
#include "core/modules/calculs.h"

#include <algorithm>

#include "core/format/nombre.h"

namespace natavia::modules {

namespace {

double operande(const FormuleCalcul& formule, std::size_t rang, const nlohmann::json& fiche) {
  if (rang >= formule.champs.size() || !fiche.is_object()) return 0;
  const auto trouve = fiche.find(formule.champs[rang]);
  return trouve == fiche.end() ? 0 : format::lireNombre(*trouve);
}

}  // namespace

// An expected 5000 with 3000 paid gives 2000; an overpayment gives 0. Unknown formula names also
// give 0.
nlohmann::json evaluerFormule(const FormuleCalcul& formule, const nlohmann::json& fiche) {
  if (formule.nom == "ecart_positif")
    return format::nombreEnJson(std::max(0.0, operande(formule, 0, fiche) - operande(formule, 1, fiche)));
  return 0;
}

}  // namespace natavia::modules
