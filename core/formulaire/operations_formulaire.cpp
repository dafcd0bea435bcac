/*
 * Exposes form entry as named operations that take JSON arguments and return JSON. A form starts
 * with its layout and its initial values, then sends its current values back with each keystroke,
 * on leaving a field and on validation. Nothing about a form is kept between calls, so the caller
 * holds the values and passes them again each time. The functions here mostly read arguments, hand
 * the work to the date, number, layout and validation code, and assemble the answer. Field texts
 * go through one shared helper, so opening, typing and leaving give the same unfocused text for
 * the same value.
 */
#include "core/formulaire/operations_formulaire.h"

#include <cstdio>

#include "core/api/arguments.h"
#include "core/api/operations.h"
#include "core/formulaire/affichage.h"
#include "core/formulaire/dates.h"
#include "core/formulaire/disposition.h"
#include "core/formulaire/nombres.h"
#include "core/formulaire/presentation.h"
#include "core/formulaire/validation.h"
#include "core/lecture/membres.h"

namespace natavia::formulaire {

using modules::TypeChamp;

namespace {

using json = nlohmann::json;
namespace arg = noyau::arguments;

// Keeps the message key present in the answer, with null meaning nothing to show.
json messageOuNull(const std::optional<std::string>& message) { return message ? json(*message) : json(nullptr); }

// Calcule is left out: its text comes from the display format with the currency, not from the
// number field format.
bool estNombre(const modules::DefinitionChamp& c) {
  return c.type == TypeChamp::Entier || c.type == TypeChamp::Montant || c.type == TypeChamp::Decimal;
}

// Texte d'une zone de saisie sans le focus.
std::string texteDeSaisie(const modules::DefinitionChamp& c, const json& valeur, const std::string& devise) {
  if (c.type == TypeChamp::Calcule) return formaterPourAffichage(c, valeur, devise);
  if (estNombre(c)) return texteSaisieNombre(valeur, c.type, false);
  return valeurEnTexte(valeur);
}

// Gives one text per field of the module, even when valeurs lacks the key: the missing member
// reads as null. Keys in valeurs that the module does not define get no text.
json textesDeSaisie(const modules::DefinitionModule& m, const json& valeurs, const std::string& devise) {
  json textes = json::object();
  for (const auto& c : m.champs) textes[c.cle] = texteDeSaisie(c, lecture::membre(valeurs, c.cle.c_str()), devise);
  return textes;
}

// The type decides first; the key name is looked at only for the other types, so a numeric field
// whose key contains tel keeps the numeric keyboard.
std::string clavier(const modules::DefinitionChamp& c, const std::string& cle) {
  if (c.type == TypeChamp::Decimal) return "decimal";
  if (c.type == TypeChamp::Entier || c.type == TypeChamp::Montant || c.type == TypeChamp::Date) return "numeric";
  if (cle.find("telephone") != std::string::npos || cle.find("tel") != std::string::npos ||
      cle.find("whatsapp") != std::string::npos)
    return "tel";
  return "text";
}

// Missing or null values count as an empty form, while a list, text or number is refused. The
// result is a copy, so callers can hand it on without touching the arguments.
json valeursDemandees(const json& arguments) {
  const json& valeurs = arg::membre(arguments, "valeurs");
  if (!valeurs.is_null() && !valeurs.is_object())
    throw Echec{Genre::ArgumentInvalide, "Les valeurs du formulaire doivent être un objet."};
  return valeurs.is_null() ? json::object() : valeurs;
}

json opMasquerDate(const json& arguments) { return masquerDate(arg::texte(arguments, "texte")); }

json opDateEnDirect(const json& arguments) {
  return {{"message",
           messageOuNull(messageDateEnDirect(arg::texte(arguments, "texte"), arg::booleen(arguments, "obligatoire")))}};
}

json opIsoVersDate(const json& arguments) { return isoVersAffichage(arg::texte(arguments, "texte")); }

// The day comes from the caller's own clock, passed as an argument, and not from the system clock.
json opDateDuJour(const json& arguments) { return modules::dateDuJour(arg::maintenant(arguments)); }

json opCalendrier(const json& arguments) {
  const auto annee = arg::entier(arguments, "annee");
  const auto mois = arg::entier(arguments, "mois");
  if (!annee || !mois) throw Echec{Genre::ArgumentInvalide, "Année et mois entiers attendus (annee, mois)."};
  const std::string valeur = arg::texte(arguments, "valeur");
  const auto decalage = arg::entier(arguments, "decalageAnnees");
  // With ouvrir, annee and mois are today's and serve only when valeur is not a valid date;
  // decalageAnnees is then ignored. Without it they are the month on screen, and the year is
  // bounded only when a shift is given: 2045 shifted by 10 gives 2050.
  const GrilleCalendrier grille =
      arg::booleen(arguments, "ouvrir")
          ? grilleOuverture(valeur, *annee, *mois)
          : grilleCalendrier(decalage ? anneeDecalee(*annee, *decalage) : *annee, *mois, valeur);
  json dates = json::array();
  // Day numbers start at 1 but list positions at 0, so a jourMarque of 15 matches dates[14].
  // casesVides is sent apart and adds no entry to this list.
  for (int jour = 1; jour <= grille.nombreJours; ++jour) {
    char texte[40];
    // Same form as the text of a date field, so a chosen entry can be put in the field as it is.
    std::snprintf(texte, sizeof texte, "%02d/%02d/%04d", jour, grille.mois, grille.annee);
    dates.push_back(texte);
  }
  json annees = json::array();
  for (int y = kAnneeCalendrierMin; y <= kAnneeCalendrierMax; ++y) annees.push_back(y);
  return {{"annee", grille.annee},           {"mois", grille.mois}, {"casesVides", grille.casesVides},
          {"jourMarque", grille.jourMarque}, {"dates", dates},      {"nomsMois", nomsDesMois()},
          {"entetes", entetesDesJours()},    {"annees", annees}};
}

json opTexteNombre(const json& arguments) {
  return texteSaisieNombre(arg::membre(arguments, "valeur"), modules::typeChampNomme(arg::texte(arguments, "type")),
                           arg::booleen(arguments, "focus"));
}

json opFormulaireModule(const json& arguments) {
  const auto& m = arg::module(arguments);
  const std::string devise = arg::devise(arguments);
  // The fields are presented together rather than one by one, because two identical labels can
  // only be noticed across the whole list.
  const auto presentations = presenterChamps(m.champs, devise);
  const auto places = dispositionLarge(m.champs);
  const auto telephone = dispositionTelephone(m.champs, devise);
  json champs = json::array();
  json lignes = json::array();
  // The three results above are read with the same index as m.champs, so each must keep one entry
  // per field in the same order. Sorting or filtering one of them would give a field the label or
  // width of another.
  for (std::size_t i = 0; i < m.champs.size(); ++i) {
    const auto& c = m.champs[i];
    const auto& p = presentations[i];
    // The JSON library makes an object of this list because each item is a pair starting with a
    // string; an item of another shape would turn the whole into an array.
    champs.push_back({{"cle", c.cle},
                      {"type", modules::nomTypeChamp(c.type)},
                      {"obligatoire", c.obligatoire},
                      {"options", c.options},
                      {"prerempli", c.regleAuto.has_value()},
                      {"lectureSeule", c.type == TypeChamp::Calcule},
                      {"clavier", clavier(c, p.cle)},
                      {"libelle", p.libelle},
                      {"libelleComplet", p.libelleComplet},
                      {"placeholder", c.type == TypeChamp::Date ? std::string("JJ/MM/AAAA") : p.placeholder},
                      {"aide", p.aide},
                      {"infobulle", p.infobulle},
                      {"largeurEstimee", p.largeurEstimee},
                      {"demiColonne", p.demiColonne},
                      {"tiersColonne", p.tiersColonne},
                      {"profil", places[i].profil},
                      {"poids", places[i].poids},
                      {"ligne", places[i].ligne},
                      {"pourcentage", places[i].pourcentage},
                      {"colonneTelephone", telephone[i]}});
    while (lignes.size() <= static_cast<std::size_t>(places[i].ligne)) lignes.push_back(json::array());
    // Rows hold field positions, not keys: three fields placed on rows 0, 0 and 1 give
    // [[0,1],[2]]. The loop above first adds the empty rows needed to reach this one.
    lignes[places[i].ligne].push_back(i);
  }
  return {{"titreNouveau", "Enregistrer — " + m.objetCentral},
          {"titreModification", "Modifier — " + m.objetCentral},
          {"champs", champs},
          {"lignes", lignes}};
}

json opNouveauFormulaire(const json& arguments) {
  const auto& m = arg::module(arguments);
  const json valeurs = valeursNouveauFormulaire(m, arg::membre(arguments, "brouillon"), arg::maintenant(arguments));
  // The texts are drawn from the completed values, not from the draft, so initial values show up
  // in the fields too.
  return {{"valeurs", valeurs}, {"textes", textesDeSaisie(m, valeurs, arg::devise(arguments))}};
}

// Prepares an existing record for editing. idEdition is null when the record has no id; sent back
// to opValiderFormulaire, it is what keeps the edited record's identity.
json opFormulaireModification(const json& arguments) {
  const auto& m = arg::module(arguments);
  const json& fiche = arg::membre(arguments, "fiche");
  if (!fiche.is_object()) throw Echec{Genre::ArgumentInvalide, "La fiche doit être un objet."};
  const json valeurs = valeursModification(m, fiche);
  return {{"valeurs", valeurs},
          {"textes", textesDeSaisie(m, valeurs, arg::devise(arguments))},
          {"idEdition", lecture::membre(fiche, "id")},
          {"versionBase", versionDeBase(fiche)}};
}

json opSaisirChamp(const json& arguments) {
  const auto& m = arg::module(arguments);
  const auto& c = arg::champ(m, arguments);
  const Saisie saisie = saisirChamp(m, valeursDemandees(arguments), c.cle, arg::texte(arguments, "texte"));
  // texte goes back into the field being typed in, while textes holds the unfocused text of each
  // field. All of them are returned because one keystroke can change the computed fields.
  return {{"valeurs", saisie.valeurs},
          {"texte", saisie.texte},
          {"message", saisie.message.empty() ? json(nullptr) : json(saisie.message)},
          {"textes", textesDeSaisie(m, saisie.valeurs, arg::devise(arguments))}};
}

json opQuitterChamp(const json& arguments) {
  const auto& m = arg::module(arguments);
  const auto& c = arg::champ(m, arguments);
  // The copy is needed: valeursDemandees returns a temporary, and a reference to its member would
  // dangle after this line.
  const json valeur = lecture::membre(valeursDemandees(arguments), c.cle.c_str());
  json message = nullptr;
  // Only dates are checked on leaving; for the other types message stays null and the call just
  // gives the unfocused text.
  if (c.type == TypeChamp::Date) message = messageOuNull(messageDateEnQuittant(valeurEnTexte(valeur), c.obligatoire));
  return {{"texte", texteDeSaisie(c, valeur, arg::devise(arguments))}, {"message", message}};
}

// Checks the values and prepares the record, without saving it. The record is returned even when
// there are errors, so the caller must look at valide before using it.
json opValiderFormulaire(const json& arguments) {
  const auto& m = arg::module(arguments);
  const json valeurs = valeursDemandees(arguments);
  const auto erreurs = validerFormulaire(m, valeurs);
  // The record is built from values passed through the computed fields again, while the checks
  // above read the values as received.
  json fiche = modules::calculerChampsCalcules(m, valeurs);
  // Set whatever the values contained, so an example record that is edited comes out as an
  // ordinary one.
  fiche["est_exemple"] = false;
  const std::string idEdition = arg::texte(arguments, "idEdition");
  // The id comes from idEdition alone. Without it, an id left among the values is removed, so that
  // a new record does not pass for an existing one.
  if (!idEdition.empty()) {
    fiche["id"] = idEdition;
  } else {
    fiche.erase("id");
  }
  // Starts as an object so that a form without errors gives {} and not null.
  json carte = json::object();
  for (const auto& [cle, message] : erreurs) carte[cle] = message;
  return {{"valide", erreurs.empty()}, {"erreurs", carte}, {"fiche", fiche}};
}

}  // namespace

// Opérations de la saisie d'un formulaire, réunies aux autres par core/api/operations.cpp (lecture
// des arguments et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | masquer_date       | {texte}   | texte masqué "JJ/MM/AAAA" pendant la frappe (date ISO en tête convertie) |
// | date_en_direct     | {texte, obligatoire} | {message|null} après une frappe                       |
// | iso_vers_date      | {texte}   | "JJ/MM/AAAA" d'un texte commençant par une date ISO, sinon inchangé |
// | date_du_jour       | {maintenant} | "JJ/MM/AAAA" de la date locale donnée                 |
// | calendrier         | {annee, mois, valeur, ouvrir?, decalageAnnees?} | {annee, mois, casesVides, jourMarque, dates, nomsMois, entetes, annees} |
// | texte_nombre       | {valeur, type, focus} | texte d'une zone de nombre ("25 000" sans le focus)  |
// | formulaire_module  | {moduleId, devise?} | {titreNouveau, titreModification, champs:[présentation, profil, ligne, pourcentage, colonneTelephone…], lignes} |
// | nouveau_formulaire | {moduleId, brouillon?, maintenant, devise?} | {valeurs, textes} : brouillon complété des valeurs initiales |
// | formulaire_modification | {moduleId, fiche, devise?} | {valeurs, textes, idEdition, versionBase}          |
// | saisir_champ       | {moduleId, valeurs, cle, texte, devise?} | {valeurs, texte, message, textes} après une frappe |
// | quitter_champ      | {moduleId, valeurs, cle, devise?} | {texte, message} en quittant un champ         |
// | valider_formulaire | {moduleId, valeurs, idEdition?} | {valide, erreurs:{cle: message}, fiche}         |
const noyau::TableOperations& operationsFormulaire() {
  // Built once, on the first call, and alive until the program ends, so the returned reference
  // stays valid. The names are what callers send: renaming one breaks them, and a new function
  // cannot be reached from outside until it is listed here.
  static const noyau::TableOperations table = {
      {"masquer_date", opMasquerDate},
      {"date_en_direct", opDateEnDirect},
      {"iso_vers_date", opIsoVersDate},
      {"date_du_jour", opDateDuJour},
      {"calendrier", opCalendrier},
      {"texte_nombre", opTexteNombre},
      {"formulaire_module", opFormulaireModule},
      {"nouveau_formulaire", opNouveauFormulaire},
      {"formulaire_modification", opFormulaireModification},
      {"saisir_champ", opSaisirChamp},
      {"quitter_champ", opQuitterChamp},
      {"valider_formulaire", opValiderFormulaire},
  };
  return table;
}

}  // namespace natavia::formulaire
