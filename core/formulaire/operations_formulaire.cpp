/*
 * Turns JSON arguments into JSON answers for form entry: dates, numbers, field layout, keystrokes,
 * the final check and action rights. The caller holds the form state: opNouveauFormulaire or
 * opFormulaireModification gives the first valeurs, opSaisirChamp takes them back with a keystroke
 * and returns an updated set, and opValiderFormulaire builds the record from the last set. In
 * these answers valeurs holds the stored values and textes the strings for input zones without
 * focus. Malformed arguments detected here throw Echec, while wrong user input comes back as a
 * message.
 */
#include "core/formulaire/operations_formulaire.h"

#include <cstdio>

#include "core/api/arguments.h"
#include "core/api/operations.h"
#include "core/equipe/roles.h"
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

json messageOuNull(const std::optional<std::string>& message) { return message ? json(*message) : json(nullptr); }

// Calcule is left out on purpose of the test: texteDeSaisie must send it through the display
// formatter, not the input one.
bool estNombre(const modules::DefinitionChamp& c) {
  return c.type == TypeChamp::Entier || c.type == TypeChamp::Montant || c.type == TypeChamp::Decimal;
}

// Texte d'une zone de saisie sans le focus.
std::string texteDeSaisie(const modules::DefinitionChamp& c, const json& valeur, const std::string& devise) {
  if (c.type == TypeChamp::Calcule) return formaterPourAffichage(c, valeur, devise);
  if (estNombre(c)) return texteSaisieNombre(valeur, c.type, false);
  return valeurEnTexte(valeur);
}

// Walks the module's fields, not the keys of valeurs, so extra entries such as "id" get no text.
json textesDeSaisie(const modules::DefinitionModule& m, const json& valeurs, const std::string& devise) {
  json textes = json::object();
  for (const auto& c : m.champs) textes[c.cle] = texteDeSaisie(c, lecture::membre(valeurs, c.cle.c_str()), devise);
  return textes;
}

// The type wins over the key: a phone number stored as Entier gets "numeric", and the key is
// searched only for the other types. The search is case sensitive.
std::string clavier(const modules::DefinitionChamp& c, const std::string& cle) {
  if (c.type == TypeChamp::Decimal) return "decimal";
  if (c.type == TypeChamp::Entier || c.type == TypeChamp::Montant || c.type == TypeChamp::Date) return "numeric";
  if (cle.find("telephone") != std::string::npos || cle.find("tel") != std::string::npos ||
      cle.find("whatsapp") != std::string::npos)
    return "tel";
  return "text";
}

// A missing or null valeurs counts as an empty form; any other non-object, such as an array, is
// refused before field lookups run on it. Returns a copy the caller may keep or move.
json valeursDemandees(const json& arguments) {
  const json& valeurs = arg::membre(arguments, "valeurs");
  if (!valeurs.is_null() && !valeurs.is_object())
    throw Echec{Genre::ArgumentInvalide, "Les valeurs du formulaire doivent être un objet."};
  return valeurs.is_null() ? json::object() : valeurs;
}

}  // namespace

json opControlerDate(const json& arguments) {
  const ControleDate controle = controlerDate(arg::texte(arguments, "texte"));
  if (controle.valide) return {{"valide", true}, {"iso", controle.iso}};
  return {{"valide", false}, {"message", controle.message}};
}

json opMasquerDate(const json& arguments) { return masquerDate(arg::texte(arguments, "texte")); }

json opDateEnDirect(const json& arguments) {
  return {{"message",
           messageOuNull(messageDateEnDirect(arg::texte(arguments, "texte"), arg::booleen(arguments, "obligatoire")))}};
}

json opDateEnQuittant(const json& arguments) {
  return {{"message", messageOuNull(messageDateEnQuittant(arg::texte(arguments, "texte"),
                                                          arg::booleen(arguments, "obligatoire")))}};
}

json opIsoVersDate(const json& arguments) { return isoVersAffichage(arg::texte(arguments, "texte")); }

json opDateDuJour(const json& arguments) { return modules::dateDuJour(arg::maintenant(arguments)); }

// Returns the month actually shown, which can differ from the one asked for, so the caller must
// take annee and mois from the answer.
json opCalendrier(const json& arguments) {
  const auto annee = arg::entier(arguments, "annee");
  const auto mois = arg::entier(arguments, "mois");
  if (!annee || !mois) throw Echec{Genre::ArgumentInvalide, "Année et mois entiers attendus (annee, mois)."};
  const std::string valeur = arg::texte(arguments, "valeur");
  const auto decalage = arg::entier(arguments, "decalageAnnees");
  // With ouvrir, the grid is chosen from valeur, annee and mois, and decalageAnnees is ignored.
  // Otherwise the year shift is applied first, through anneeDecalee, and valeur only goes along to
  // the grid.
  const GrilleCalendrier grille =
      arg::booleen(arguments, "ouvrir")
          ? grilleOuverture(valeur, *annee, *mois)
          : grilleCalendrier(decalage ? anneeDecalee(*annee, *decalage) : *annee, *mois, valeur);
  json dates = json::array();
  for (int jour = 1; jour <= grille.nombreJours; ++jour) {
    // 40 bytes hold the widest result: three ints of up to 11 characters, two slashes and the
    // final zero make 36.
    char texte[40];
    std::snprintf(texte, sizeof texte, "%02d/%02d/%04d", jour, grille.mois, grille.annee);
    dates.push_back(texte);
  }
  json annees = json::array();
  for (int y = kAnneeCalendrierMin; y <= kAnneeCalendrierMax; ++y) annees.push_back(y);
  return {{"annee", grille.annee},           {"mois", grille.mois}, {"casesVides", grille.casesVides},
          {"jourMarque", grille.jourMarque}, {"dates", dates},      {"nomsMois", nomsDesMois()},
          {"entetes", entetesDesJours()},    {"annees", annees}};
}

json opNombreSaisi(const json& arguments) {
  return analyserSaisieNombre(arg::texte(arguments, "texte"), arg::booleen(arguments, "decimal"));
}

json opTexteNombre(const json& arguments) {
  return texteSaisieNombre(arg::membre(arguments, "valeur"), modules::typeChampNomme(arg::texte(arguments, "type")),
                           arg::booleen(arguments, "focus"));
}

json opEstChampMontant(const json& arguments) {
  return estChampMontant(arg::texte(arguments, "cle"), modules::typeChampNomme(arg::texte(arguments, "type")));
}

json opFormaterAffichage(const json& arguments) {
  const auto& m = arg::module(arguments);
  return formaterPourAffichage(arg::champ(m, arguments), arg::membre(arguments, "valeur"), arg::devise(arguments));
}

// Joins three parallel lists to the field definitions. presentations, places and telephone are
// read with the index of m.champs, so each must keep one entry per field in the same order.
json opFormulaireModule(const json& arguments) {
  const auto& m = arg::module(arguments);
  const std::string devise = arg::devise(arguments);
  const auto presentations = presenterChamps(m.champs, devise);
  const auto places = dispositionLarge(m.champs);
  const auto telephone = dispositionTelephone(m.champs, devise);
  json champs = json::array();
  // lignes[k] lists the indexes into champs of the fields on row k. Rows are added on demand: if
  // the first field met sits on row 2, rows 0 to 2 are created and the first two stay empty until
  // a field lands there.
  json lignes = json::array();
  for (std::size_t i = 0; i < m.champs.size(); ++i) {
    const auto& c = m.champs[i];
    const auto& p = presentations[i];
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
    lignes[places[i].ligne].push_back(i);
  }
  return {{"titreNouveau", "Enregistrer — " + m.objetCentral},
          {"titreModification", "Modifier — " + m.objetCentral},
          {"champs", champs},
          {"lignes", lignes}};
}

// textes is built from the completed valeurs, not from the draft, so prefilled and calculated
// fields show up at once.
json opNouveauFormulaire(const json& arguments) {
  const auto& m = arg::module(arguments);
  const json valeurs = valeursNouveauFormulaire(m, arg::membre(arguments, "brouillon"), arg::maintenant(arguments));
  return {{"valeurs", valeurs}, {"textes", textesDeSaisie(m, valeurs, arg::devise(arguments))}};
}

// versionBase travels beside valeurs because valeursModification copies only the module's fields
// and the id; the caller has to keep it for the later save.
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

// texte is for the field being typed in, while textes holds the unfocused form of every field,
// this one included. Putting textes back into the active zone would reformat a number under the
// user's cursor.
json opSaisirChamp(const json& arguments) {
  const auto& m = arg::module(arguments);
  const auto& c = arg::champ(m, arguments);
  const Saisie saisie = saisirChamp(m, valeursDemandees(arguments), c.cle, arg::texte(arguments, "texte"));
  return {{"valeurs", saisie.valeurs},
          {"texte", saisie.texte},
          {"message", saisie.message.empty() ? json(nullptr) : json(saisie.message)},
          {"textes", textesDeSaisie(m, saisie.valeurs, arg::devise(arguments))}};
}

// Gives the field its unfocused text again and runs the stricter date message meant for leaving a
// field. Other types get a null message here, and nothing in valeurs is changed.
json opQuitterChamp(const json& arguments) {
  const auto& m = arg::module(arguments);
  const auto& c = arg::champ(m, arguments);
  // The value is copied because valeursDemandees returns a temporary that is gone at the end of
  // this statement.
  const json valeur = lecture::membre(valeursDemandees(arguments), c.cle.c_str());
  json message = nullptr;
  if (c.type == TypeChamp::Date) message = messageOuNull(messageDateEnQuittant(valeurEnTexte(valeur), c.obligatoire));
  return {{"texte", texteDeSaisie(c, valeur, arg::devise(arguments))}, {"message", message}};
}

// The check runs on the values as received, then the record is built from them with calculated
// fields recomputed. The record is returned even when erreurs is not empty.
json opValiderFormulaire(const json& arguments) {
  const auto& m = arg::module(arguments);
  const json valeurs = valeursDemandees(arguments);
  const auto erreurs = validerFormulaire(m, valeurs);
  json fiche = modules::calculerChampsCalcules(m, valeurs);
  fiche["est_exemple"] = false;
  const std::string idEdition = arg::texte(arguments, "idEdition");
  // An empty idEdition means a new record: any "id" left in valeurs is erased, so it cannot pass
  // for a change to an existing one.
  if (!idEdition.empty()) {
    fiche["id"] = idEdition;
  } else {
    fiche.erase("id");
  }
  json carte = json::object();
  for (const auto& [cle, message] : erreurs) carte[cle] = message;
  return {{"valide", erreurs.empty()}, {"erreurs", carte}, {"fiche", fiche}};
}

// An unknown action throws, but a refused one is a normal answer with autorise false and the
// reason in message.
json opDroitAction(const json& arguments) {
  const std::string nom = arg::texte(arguments, "action");
  const auto action = equipe::actionDepuisNom(nom);
  if (!action) throw Echec{Genre::ArgumentInvalide, "Action inconnue : « " + nom + " »."};
  const auto refus = equipe::refusDuRole(equipe::droitsDuRole(arg::texte(arguments, "role")), *action);
  return {{"autorise", !refus}, {"message", refus ? json(refus->message) : json(nullptr)}};
}

}  // namespace natavia::formulaire
