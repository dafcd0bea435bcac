/*
 * Classifies the window into a layout, guesses whether the virtual keyboard is open and lists the
 * title settings to try. These are pure computations on the measurements given by the interface.
 */
#include "core/navigation/disposition.h"

#include <algorithm>

namespace natavia::navigation {

Disposition dispositionDe(const Fenetre& f) {
  // Catches a phone held sideways: 844 × 390 with a coarse pointer is a phone, although its width
  // alone would make it a tablet.
  const bool telephoneCouche = f.pointeurGrossier && f.hauteur <= 500 && f.largeur <= 920;
  if (f.largeur <= kLargeurMaxTelephone || telephoneCouche) return Disposition::telephone;
  if (f.largeur < kLargeurMinBureau) return Disposition::tablette;
  return Disposition::bureau;
}

std::string nomDisposition(Disposition d) {
  switch (d) {
    case Disposition::telephone: return "telephone";
    case Disposition::tablette: return "tablette";
    case Disposition::bureau: return "bureau";
  }
  return "bureau";
}

Disposition dispositionDepuisNom(const std::string& nom) {
  if (nom == "telephone") return Disposition::telephone;
  if (nom == "tablette") return Disposition::tablette;
  return Disposition::bureau;
}

bool clavierOuvert(double largeurFenetre, double hauteurFenetre, double hauteurVisible, const ElementFocus& focus) {
  if (largeurFenetre >= 640) return false;
  // A visible height of zero or less is ignored and leaves the decision to the focus. For a window
  // 800 high, the threshold is 624.
  if (hauteurVisible > 0 && hauteurVisible < 0.78 * hauteurFenetre) return true;
  if (focus.balise == "textarea" || focus.balise == "select") return true;
  if (focus.balise != "input") return false;
  return focus.type != "checkbox" && focus.type != "range" && focus.type != "file";
}

std::vector<ReglageTitre> reglagesTitre() {
  // En dixièmes de pixel et millièmes d'em : des pas exacts, sans dérive d'arrondi.
  int taille = 165;
  int espacement = 0;
  std::vector<ReglageTitre> reglages;
  const auto ajouter = [&] { reglages.push_back({taille / 10.0, espacement / 1000.0}); };
  ajouter();
  // Size drops from 16.5 to 11.2 px, then spacing tightens to -0.04 em, then size drops to 10 px:
  // 1 + 14 + 8 + 4 = 27 settings, so the break ends the loop before the cap.
  while (static_cast<int>(reglages.size()) <= kToursAjustementTitreMax) {
    if (taille > 112) {
      taille = std::max(112, taille - 4);
    } else if (espacement > -40) {
      espacement = std::max(-40, espacement - 5);
    } else if (taille > 100) {
      taille = std::max(100, taille - 3);
    } else {
      break;
    }
    ajouter();
  }
  return reglages;
}

}  // namespace natavia::navigation
