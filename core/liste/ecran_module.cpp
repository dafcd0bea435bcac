/*
 * Works out the next sort, the draft key and the list layout from the arguments alone, keeping no
 * state between calls.
 */
#include "core/liste/ecran_module.h"

#include "core/navigation/disposition.h"

namespace natavia::liste {

TriListe triSuivant(const TriListe& actuel, const std::string& colonne) {
  if (actuel.colonne != colonne) return {colonne, "asc"};
  return {colonne, actuel.sens == "asc" ? "desc" : "asc"};
}

std::string cleBrouillon(const std::string& moduleId, bool formation) {
  return "orvane-draft-" + moduleId + (formation ? "-form" : "-op");
}

DispositionListe dispositionListe(double largeurFenetre, bool modeAlignement) {
  const bool telephone = largeurFenetre <= navigation::kLargeurMaxTelephone;
  // A phone width in alignment mode leaves both flags false.
  return {telephone && !modeAlignement, !telephone};
}

}  // namespace natavia::liste
