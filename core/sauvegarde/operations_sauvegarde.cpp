#include "core/sauvegarde/operations_sauvegarde.h"

#include "core/api/arguments.h"
#include "core/format/argent.h"
#include "core/lecture/membres.h"
#include "core/sauvegarde/charge.h"
#include "core/temps/instants.h"

namespace natavia::sauvegarde {

namespace {

namespace arg = noyau::arguments;

// Confirmation demandée avant de remplacer les données, la date de la sauvegarde en heure locale.
json opConfirmationRestauration(const json& arguments) {
  const json& resume = arg::membre(arguments, "resume");
  const int decalage = arg::decalageMinutes(arguments);
  const auto nombre = [&](const char* cle) {
    const json& n = lecture::membre(resume, cle);
    return format::grouperParTrois(
        std::to_string(n.is_number_integer() && n.get<long long>() > 0 ? n.get<long long>() : 0));
  };
  const auto ms = temps::msDepuisIso(lecture::texteDe(resume, "exporteLe"));
  const std::string date =
      ms ? "du " + temps::dateLocale(*ms, decalage) + " à " + temps::heureMinutesLocales(*ms, decalage) : "sans date";
  json textes = {{"titre", "Remplacer les données de cet appareil ?"},
                 {"texte", "Sauvegarde " + date + " : " + nombre("lignes") + " fiche(s) dans " + nombre("tables") +
                               " module(s). Elles remplaceront les " + nombre("fichesLocales") +
                               " fiche(s) actuelles de ces modules sur cet appareil."},
                 {"confirmer", "Remplacer par cette sauvegarde"},
                 {"annuler", "Annuler"}};
  if (nombre("modifieesApres") != "0")
    textes["avertissement"] = "Attention : " + nombre("modifieesApres") +
                              " fiche(s) de cet appareil ont été modifiées après cette sauvegarde ; ces changements "
                              "seront perdus.";
  return textes;
}

json opTextesSauvegarde(const json& arguments) {
  const bool restauration = arg::texte(arguments, "mode") == "restauration";
  return textesDialogue(restauration ? "restauration" : "export");
}

}  // namespace

// Opérations de la sauvegarde chiffrée, réunies aux autres par core/api/operations.cpp (lecture des
// arguments et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | textes_sauvegarde  | {mode: export|restauration} | textes du dialogue de sauvegarde, ses messages d'erreur et ses étapes de progression |
// | confirmation_restauration | {resume: {exporteLe, tables, lignes, fichesLocales, modifieesApres}, decalageMinutes?} | {titre, texte (date locale et nombres de la sauvegarde), avertissement? (fiches modifiées après elle), confirmer, annuler} |
const noyau::TableOperations& operationsSauvegarde() {
  static const noyau::TableOperations table = {
      {"textes_sauvegarde", opTextesSauvegarde},
      {"confirmation_restauration", opConfirmationRestauration},
  };
  return table;
}

}  // namespace natavia::sauvegarde
