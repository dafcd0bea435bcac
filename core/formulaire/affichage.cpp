/*
 * Turns one stored field value into the text shown to the user, choosing the format from the
 * field's type and from words found in its key and label. Tests run from most to least specific
 * and the first match returns, so reordering them changes output. Key and label are lower-cased
 * once before the word tests, which compare against lower-case words.
 */
#include "core/formulaire/affichage.h"

#include <cmath>

#include "core/format/argent.h"
#include "core/format/nombre.h"
#include "core/formulaire/nombres.h"
#include "core/texte/casse.h"
#include "core/texte/motifs.h"

namespace natavia::formulaire {

using modules::TypeChamp;

namespace {

using texte::commencePar;
using texte::commenceParUn;
using texte::contient;
using texte::contientUn;

bool estLettreOuChiffre(char c) {
  // Bytes from 0x80 up belong to UTF-8 multi-byte characters, so an accented letter next to "km"
  // also counts as part of the word.
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// "km" comme mot entier : ni "kms" ni "ikm".
bool contientMotKm(const std::string& texte) {
  for (std::size_t i = texte.find("km"); i != std::string::npos; i = texte.find("km", i + 1)) {
    const bool avant = i > 0 && estLettreOuChiffre(texte[i - 1]);
    const bool apres = i + 2 < texte.size() && estLettreOuChiffre(texte[i + 2]);
    if (!avant && !apres) return true;
  }
  return false;
}

bool estChampKilometres(const std::string& cle, const std::string& libelle) {
  // A price per kilometre is not a distance, so these keys are refused before the label is read.
  if (contientUn(cle, {"tarif", "prix", "cout", "montant"})) return false;
  return contient(cle, "kilometr") || contient(libelle, "kilometr") || contientMotKm(cle) || contientMotKm(libelle);
}

// Libellé finissant par "()" ou "(%)", ou commençant par "%".
bool libelleDePourcentage(const std::string& libelle) {
  const std::string t = texte::rogner(libelle);
  if (!t.empty() && t.front() == '%') return true;
  const auto ouverture = t.rfind('(');
  if (t.empty() || t.back() != ')' || ouverture == std::string::npos) return false;
  // For "remise (%)", size 10 and parenthesis at 7, this takes one character from position 8: "%".
  const std::string dedans = texte::rogner(t.substr(ouverture + 1, t.size() - ouverture - 2));
  return dedans.empty() || dedans == "%";
}

bool estChampPourcentage(const modules::DefinitionChamp& champ, const std::string& cle, const std::string& libelle) {
  if (champ.type != TypeChamp::Entier && champ.type != TypeChamp::Decimal) return false;
  if (contient(cle, "montant")) return false;
  return contientUn(cle, {"_pct", "pct", "pourcent"}) || contientUn(libelle, {"_pct", "pct", "pourcent"}) ||
         libelleDePourcentage(libelle);
}

}  // namespace

bool estValeurVide(const nlohmann::json& valeur) {
  if (valeur.is_null()) return true;
  // The type test must come first, since get_ref throws on a value that is not a string.
  return valeur.is_string() && texte::rogner(valeur.get_ref<const std::string&>()).empty();
}

std::string formaterPourAffichage(const modules::DefinitionChamp& champ, const nlohmann::json& valeur,
                                  const std::string& devise) {
  // Amounts leave before the empty test, so formaterMontantJson decides what a null amount looks
  // like.
  if (estChampMontant(champ.cle, champ.type)) return format::formaterMontantJson(valeur, devise);
  if (estValeurVide(valeur)) return "—";
  const std::string cle = texte::enMinuscules(champ.cle);
  const std::string libelle = texte::enMinuscules(champ.libelle);
  const auto nombre = format::lireNombreSouple(valeur);
  // Distances are rounded to whole kilometres whatever the field type: 12.5 gives "13 km".
  if (nombre && estChampKilometres(cle, libelle)) return formaterNombreFrancais(std::round(*nombre), 0) + " km";
  if (nombre && estChampPourcentage(champ, cle, libelle)) return formaterNombreFrancais(*nombre, 2) + " %";
  if (nombre && (champ.type == TypeChamp::Entier || champ.type == TypeChamp::Decimal))
    return formaterNombreFrancais(*nombre, champ.type == TypeChamp::Entier ? 0 : 2);
  const std::string texte = texte::rogner(valeurEnTexte(valeur));
  return texte.empty() ? "—" : texte;
}

}  // namespace natavia::formulaire
