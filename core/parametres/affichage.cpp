/*
 * Builds the display section of the settings as one JSON object holding the current density, the
 * slider bounds, the labels and the updates button. The values are those that densiteFormulaire
 * applies to the account and layout; the writes it also returns are not used, so showing the
 * section saves nothing.
 */
#include "core/parametres/affichage.h"

#include <cmath>

#include "core/navigation/affichage.h"
#include "core/navigation/cadre.h"
#include "core/navigation/catalogue.h"

namespace natavia::parametres {

namespace {

// Rounds for the labels only: a height of 40.6 reads "41" while hauteurChampPx keeps 40.6.
std::string entier(double valeur) { return std::to_string(static_cast<long long>(std::lround(valeur))); }

}  // namespace

nlohmann::json sectionAffichage(const nlohmann::json& preferences, const std::string& compteId, bool telephone) {
  using navigation::kDensiteMax;
  using navigation::kDensiteMin;
  const navigation::Densite d = navigation::densiteFormulaire(preferences, compteId, telephone).appliquee;
  // Only the unit name changes: no conversion is made between dp and px.
  const std::string unite = telephone ? "dp" : "px";
  // Each pair of bounds becomes a [min, max] array, because braces holding two numbers do not form
  // a key and a value. The catalogue must keep its "mises_a_jour" entry, whose title is read
  // directly here.
  return {{"titre", "Affichage des formulaires, sauvegardes chiffrées et mises à jour"},
          {"hauteurChampPx", d.hauteurChampPx},
          {"espacementLibellePx", d.espacementLibellePx},
          {"bornes",
           {{"hauteur", {kDensiteMin.hauteurChampPx, kDensiteMax.hauteurChampPx}},
            {"ecart", {kDensiteMin.espacementLibellePx, kDensiteMax.espacementLibellePx}}}},
          {"libelleHauteur", "Hauteur (" + entier(d.hauteurChampPx) + " " + unite + ")"},
          {"libelleEcart", "Écart libellé (" + entier(d.espacementLibellePx) + " " + unite + ")"},
          {"titreApercu", "Aperçu immédiat (mémorisé pour votre compte)"},
          {"libelleExemple", "Exemple de libellé"},
          {"exemple", telephone ? "Saisie 40 dp / 2 dp — compacte et confortable"
                                : "Saisie confortable 16 px — hauteur et espacement appliqués"},
          {"retablir", telephone ? "Rétablir (40 dp / 2 dp)" : "Rétablir les valeurs par défaut"},
          {"misesAJour",
           {{"id", "mises_a_jour"},
            {"libelle", navigation::entreeCatalogue("mises_a_jour")->titreDefaut},
            {"icone", "rafraichir"},
            {"action", {{"type", "ecran"}, {"ecran", "mises_a_jour"}}},
            {"rappelMaj", true}}},
          {"titreRappelMaj", navigation::kTitreRappelMiseAJour}};
}

}  // namespace natavia::parametres
