/*
 * Prepares form values, applies one keystroke to them and checks them before saving. A form starts
 * with valeursNouveauFormulaire or valeursModification, passes through saisirChamp as the user
 * types and ends in validerFormulaire. Values travel as a JSON object keyed by field, and
 * calculated fields are refreshed after the other values are set.
 */
#include "core/formulaire/validation.h"

#include "core/format/nombre.h"
#include "core/formulaire/affichage.h"
#include "core/formulaire/dates.h"
#include "core/formulaire/nombres.h"
#include "core/lecture/membres.h"

namespace natavia::formulaire {

using modules::TypeChamp;

namespace {

using json = nlohmann::json;

bool estVideOuAbsente(const json& valeur) {
  return valeur.is_null() || (valeur.is_string() && valeur.get_ref<const std::string&>().empty());
}

}  // namespace

// Records at most one message per field, and a missing required value hides the later checks.
// Negative values are refused for Entier and Montant but not for Decimal; zero passes, and so does
// a text that cannot be read as a number.
std::map<std::string, std::string> validerFormulaire(const modules::DefinitionModule& m, const json& valeurs) {
  std::map<std::string, std::string> erreurs;
  for (const auto& champ : m.champs) {
    const json& valeur = lecture::membre(valeurs, champ.cle.c_str());
    if (champ.obligatoire && estValeurVide(valeur)) {
      erreurs[champ.cle] = "Le champ « " + champ.libelle + " » est obligatoire.";
      continue;
    }
    if (champ.type == TypeChamp::Date && !estValeurVide(valeur)) {
      const ControleDate controle = controlerDate(valeurEnTexte(valeur));
      if (!controle.valide) erreurs[champ.cle] = controle.message;
      continue;
    }
    if ((champ.type == TypeChamp::Entier || champ.type == TypeChamp::Montant) && !estVideOuAbsente(valeur)) {
      const auto nombre = format::lireNombreSouple(valeur);
      if (nombre && *nombre < 0) erreurs[champ.cle] = "Le champ « " + champ.libelle + " » ne peut pas être négatif.";
    }
  }
  return erreurs;
}

json valeursNouveauFormulaire(const modules::DefinitionModule& m, const json& brouillon,
                              const modules::Maintenant& maintenant) {
  // A draft that is not an object is dropped. Otherwise its filled values win, and only null or
  // empty ones are replaced.
  json valeurs = brouillon.is_object() ? brouillon : json::object();
  for (const auto& champ : m.champs)
    if (estVideOuAbsente(lecture::membre(valeurs, champ.cle.c_str())))
      valeurs[champ.cle] = modules::valeurInitiale(champ, maintenant);
  return modules::calculerChampsCalcules(m, valeurs);
}

// Starts from an empty object, so record entries outside the module are left behind, except the
// id.
json valeursModification(const modules::DefinitionModule& m, const json& fiche) {
  json valeurs = json::object();
  for (const auto& champ : m.champs) {
    const json& valeur = lecture::membre(fiche, champ.cle.c_str());
    valeurs[champ.cle] = valeur.is_null() ? json("") : valeur;
  }
  const json& id = lecture::membre(fiche, "id");
  if (!id.is_null()) valeurs["id"] = id;
  return valeurs;
}

// Results start at 1: 3 gives 3, 2.7 gives 2, while 0, a negative number, a text or a missing
// entry gives 1.
long long versionDeBase(const json& fiche) {
  const json& version = lecture::membre(fiche, "version_enregistrement");
  if (version.is_number_integer() && version.get<long long>() > 0) return version.get<long long>();
  if (version.is_number() && version.get<double>() >= 1) return static_cast<long long>(version.get<double>());
  return 1;
}

Saisie saisirChamp(const modules::DefinitionModule& m, json valeurs, const std::string& cle, const std::string& texte) {
  if (!valeurs.is_object()) valeurs = json::object();
  Saisie saisie;
  const modules::DefinitionChamp* champ = modules::trouverChamp(m, cle);
  // Typing cannot change an unknown or calculated field: the text is handed back, but valeurs
  // receives only the recalculation.
  if (!champ || champ->type == TypeChamp::Calcule) {
    saisie.valeurs = modules::calculerChampsCalcules(m, std::move(valeurs));
    saisie.texte = texte;
    return saisie;
  }
  if (champ->type == TypeChamp::Date) {
    saisie.texte = masquerDate(texte);
    valeurs[cle] = saisie.texte;
    saisie.message = messageDateEnDirect(saisie.texte, champ->obligatoire).value_or("");
  } else if (champ->type == TypeChamp::Entier || champ->type == TypeChamp::Montant ||
             champ->type == TypeChamp::Decimal) {
    valeurs[cle] = analyserSaisieNombre(texte, champ->type == TypeChamp::Decimal);
    // The text stays as typed while the parsed number is stored, so an entry in progress is not
    // rewritten.
    saisie.texte = texte;
  } else {
    valeurs[cle] = texte;
    saisie.texte = texte;
  }
  saisie.valeurs = modules::calculerChampsCalcules(m, std::move(valeurs));
  return saisie;
}

}  // namespace natavia::formulaire
