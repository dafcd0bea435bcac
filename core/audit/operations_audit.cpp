#include "core/audit/operations_audit.h"

#include "core/api/arguments.h"
#include "core/audit/ecran_journal.h"

namespace natavia::audit {

namespace {

namespace arg = noyau::arguments;

json opVueJournal(const json& arguments) { return vueJournal(arg::liste(arguments, "entrees")); }

json opDocumentJournal(const json& arguments) {
  return documentJournal(arg::liste(arguments, "entrees"), arg::texte(arguments, "verification"),
                         arg::membre(arguments, "tete"), arg::objet(arguments, "structure"),
                         arg::texte(arguments, "date"), arg::texte(arguments, "orientation"));
}

}  // namespace

// Opérations du journal d'audit, réunies aux autres par core/api/operations.cpp (lecture des
// arguments et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | vue_journal        | {entrees} | {titre, apercu, imprimer, verifier, copie, dureeCopieMs, colonnes, documentsActifs, lignes:[{id, horodatage, utilisateur, action, cible, empreinte (10), hash, infobulle}]} |
// | document_journal   | {entrees, verification?, tete, structure, date, orientation?} | OptionsDocument du rapport (paysage sauf "portrait", AUD-NVA, tête du journal) |
const noyau::TableOperations& operationsAudit() {
  static const noyau::TableOperations table = {
      {"vue_journal", opVueJournal},
      {"document_journal", opDocumentJournal},
  };
  return table;
}

}  // namespace natavia::audit
