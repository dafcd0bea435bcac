#include "core/parametres/operations_parametres.h"

#include <algorithm>

#include "core/api/arguments.h"
#include "core/api/operations.h"
#include "core/navigation/affichage.h"
#include "core/parametres/affichage.h"
#include "core/structure/visuels.h"

namespace natavia::parametres {

namespace {

using json = nlohmann::json;
namespace arg = noyau::arguments;

// Côté d'une image en pixels, borné avant conversion.
int cote(const json& arguments, const char* cle) {
  // A negative size gives 0, 812.9 gives 812 and anything above a million stays at a million,
  // which fits in an int.
  return static_cast<int>(std::clamp(arg::nombre(arguments, cle), 0.0, 1e6));
}

json opSectionAffichage(const json& a) {
  return sectionAffichage(arg::membre(a, "preferences"), arg::texte(a, "compteId"), arg::booleen(a, "telephone"));
}

// Sans `retablir`, la hauteur et l'écart choisis ; avec, le préréglage de la disposition.
json opModifierDensite(const json& a) {
  const bool retablir = arg::booleen(a, "retablir");
  const navigation::Densite choisie =
      retablir ? navigation::kDensiteLarge
               : navigation::Densite{arg::nombre(a, "hauteurChampPx"), arg::nombre(a, "espacementLibellePx")};
  // The last argument is the inverse of retablir, so a reset stays distinct from a choice that
  // happens to have the same values.
  return navigation::ecrituresDensite(choisie, arg::texte(a, "compteId"), arg::booleen(a, "telephone"), !retablir);
}

// Works from sizes and a type name alone; no image data passes through here.
json opDimensionsVisuel(const json& a) {
  const auto d = structure::dimensionsStockage({cote(a, "largeur"), cote(a, "hauteur")});
  return {{"largeur", d.largeur}, {"hauteur", d.hauteur}, {"type", structure::typeStockage(arg::texte(a, "type"))}};
}

}  // namespace

// Opérations de l'écran des paramètres, réunies aux autres par core/api/operations.cpp (lecture des
// arguments et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | section_affichage  | {preferences, compteId?, telephone} | {titre, hauteurChampPx, espacementLibellePx, bornes, libelleHauteur, libelleEcart, titreApercu, libelleExemple, exemple, retablir, misesAJour (bouton), titreRappelMaj} |
// | modifier_densite   | {compteId?, telephone, hauteurChampPx, espacementLibellePx} ou {…, retablir:true} | clé → texte à écrire (densité bornée du compte, ou préréglage) |
// | dimensions_visuel  | {largeur, hauteur, type} | {largeur, hauteur, type} de l'image stockée : 1 200 px au plus, PNG ou JPEG |
const noyau::TableOperations& operationsParametres() {
  static const noyau::TableOperations table = {
      {"section_affichage", opSectionAffichage},
      {"modifier_densite", opModifierDensite},
      {"dimensions_visuel", opDimensionsVisuel},
  };
  return table;
}

}  // namespace natavia::parametres
