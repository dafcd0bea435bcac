/*
 * Supplies the starting values of the installation form, lays a saved draft over them, writes a
 * draft back, and turns a submission into the organisation's structure. Both draft directions
 * start from the same initial object and copy only the step and the names in kChampsTexte, so no
 * other field, the PIN included, passes through a draft. Validation works on the submission alone
 * and stops at the first refusal, leaving the structure unset.
 */
#include "core/navigation/installation.h"

#include "core/api/lecture_json.h"
#include "core/format/pays.h"
#include "core/lecture/membres.h"
#include "core/navigation/saisie.h"

namespace natavia::navigation {

namespace {

using json = nlohmann::json;
using lecture::texteDe;

const char* const kChampsTexte[] = {"identifiant",    "paysCode",      "nomOrganisme",
                                    "villeSignature", "signataireNom", "signataireFonction"};

// Callers trim first, so a name made only of spaces also takes the fallback.
std::string ouRepli(const std::string& valeur, const char* repli) { return valeur.empty() ? repli : valeur; }

// Gives 0 for anything but the numbers 1 and 2, so callers can use the result as a condition.
// Comparing as a double makes 1.5 give 0 instead of being cut down to 1.
int etapeValide(const json& etape) {
  if (!etape.is_number()) return 0;
  const double n = etape.get<double>();
  return n == 1 || n == 2 ? static_cast<int>(n) : 0;
}

}  // namespace

json valeursInitialesInstallation() {
  return {{"etape", 1},
          {"identifiant", "proprietaire"},
          {"paysCode", format::kCodePaysParDefaut},
          {"nomOrganisme", ""},
          {"villeSignature", "Brazzaville"},
          {"signataireNom", ""},
          {"signataireFonction", "Le Directeur"}};
}

json lireBrouillonInstallation(const std::string& contenu) {
  json valeurs = valeursInitialesInstallation();
  const json brouillon = noyau::lireJson(contenu).valeur;
  if (!brouillon.is_object()) return valeurs;
  if (const auto it = brouillon.find("etape"); it != brouillon.end() && etapeValide(*it))
    valeurs["etape"] = etapeValide(*it);
  for (const char* cle : kChampsTexte) {
    const auto it = brouillon.find(cle);
    // An empty text is still a text and replaces the initial value: a draft whose villeSignature
    // is "" gives "", not "Brazzaville".
    if (it != brouillon.end() && it->is_string()) valeurs[cle] = *it;
  }
  return valeurs;
}

std::string brouillonInstallation(const json& valeurs) {
  json brouillon = valeursInitialesInstallation();
  if (valeurs.is_object()) {
    if (const auto it = valeurs.find("etape"); it != valeurs.end() && etapeValide(*it))
      brouillon["etape"] = etapeValide(*it);
    // Each text is overwritten here, so the initial texts survive only when valeurs is not an
    // object.
    for (const char* cle : kChampsTexte) brouillon[cle] = texteDe(valeurs, cle);
  }
  return brouillon.dump();
}

Installation validerInstallation(const json& saisie) {
  Installation resultat;
  resultat.identifiant = rogner(texteDe(saisie, "identifiant"));
  if (resultat.identifiant.empty()) {
    resultat.erreur = "L'identifiant Propriétaire est obligatoire.";
    return resultat;
  }
  // The PIN is only checked: it is not copied into the result.
  if (!estPinComplet(texteDe(saisie, "pin"))) {
    resultat.erreur = "Le code PIN doit comporter exactement 6 chiffres.";
    return resultat;
  }
  // Code, currency and mentions all come from this one country, which keeps them consistent with
  // each other.
  const format::Pays pays = format::paysDuCode(texteDe(saisie, "paysCode"));
  resultat.structure = {
      {"nomOrganisme", ouRepli(rogner(texteDe(saisie, "nomOrganisme")), "Mon Entreprise")},
      {"niveaux", json::array()},
      {"paysCode", pays.code},
      {"devise", pays.deviseAffichee},
      {"mentionsDroite", format::mentionsDroitePays(pays)},
      {"villeSignature", ouRepli(rogner(texteDe(saisie, "villeSignature")), "Brazzaville")},
      {"signataireTitre", ""},
      {"signataireNom", rogner(texteDe(saisie, "signataireNom"))},
      {"signataireFonction", ouRepli(rogner(texteDe(saisie, "signataireFonction")), "Le Responsable")},
      {"afficherLogo", false},
      {"apposerSignature", false},
      {"apposerCachet", false}};
  return resultat;
}

}  // namespace natavia::navigation
