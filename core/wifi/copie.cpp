/*
 * Brings the server's in-memory copy up to date with what the store sends, and works out what a
 * device lacks since a given revision. appliquerChangementsMagasin applies a batch record by
 * record, or hands over to appliquerInstantane when whole tables arrive. On both paths, operations
 * still waiting in etat.mutations and etat.operationsEquipe are replayed over the received data,
 * so an older stored version does not hide them. Changes advance etat.revision, and
 * changementsDepuis reads etat.suivi to list the records touched after the revision a device
 * already has.
 */
#include "core/wifi/copie.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "core/equipe/changements_equipe.h"
#include "core/fiches/operation.h"
#include "core/lecture/membres.h"

namespace natavia::wifi {

namespace {

using lecture::texteDe;

const json& membre(const json& objet, const char* cle) { return lecture::membre(objet, cle); }

// Retire des files les opérations stockées ; vrai si l'une a été retirée.
bool retirerAcquittees(EtatServeur& etat, const json& acquittees) {
  // One list of acknowledged op_uuid values is checked against both queues. Each queue is rebuilt
  // in its original order, since later replays depend on that order.
  if (!acquittees.is_array() || acquittees.empty()) return false;
  std::set<std::string> ops;
  for (const auto& op : acquittees)
    if (op.is_string()) ops.insert(op.get<std::string>());
  bool retiree = false;
  for (json* file : {&etat.mutations, &etat.operationsEquipe}) {
    json restantes = json::array();
    for (auto& entree : *file) {
      if (ops.count(texteDe(entree, "op_uuid")))
        retiree = true;
      else
        restantes.push_back(std::move(entree));
    }
    *file = std::move(restantes);
  }
  return retiree;
}

// Le compte tel que le magasin l'envoie, avec les premiers accès pas encore stockés.
json compteAvecAttente(json compte, const EtatServeur& etat) {
  // Every pending team change is passed to appliquerAuCompte without filtering here, in queue
  // order.
  for (const auto& changement : etat.operationsEquipe) equipe::appliquerAuCompte(compte, changement);
  return compte;
}

json invitationsAvecAttente(json invitations, const EtatServeur& etat) {
  for (const auto& changement : etat.operationsEquipe) equipe::appliquerAuxInvitations(invitations, changement);
  return invitations;
}

// Comptes changés au magasin, chacun remplacé (ou ajouté) par son id. Vrai si la copie a changé.
bool appliquerComptes(EtatServeur& etat, const json& comptes) {
  if (!comptes.is_array()) return false;
  bool change = false;
  for (const auto& recu : comptes) {
    const std::string id = texteDe(recu, "id");
    if (id.empty()) continue;
    // Pending changes are added before the comparison, so receiving an account the copy already
    // reflects does not count as a change.
    json compte = compteAvecAttente(recu, etat);
    auto existant =
        std::find_if(etat.comptes.begin(), etat.comptes.end(), [&](const json& c) { return texteDe(c, "id") == id; });
    if (existant == etat.comptes.end()) {
      etat.comptes.push_back(std::move(compte));
      change = true;
    } else if (*existant != compte) {
      *existant = std::move(compte);
      change = true;
    }
  }
  // Runs once after the loop, when all accounts are in their final state, and is skipped if none
  // changed.
  if (change) revoquerSessionsSansCompteActif(etat);
  return change;
}

bool remplacer(json& valeur, json nouvelle) {
  if (valeur == nouvelle) return false;
  valeur = std::move(nouvelle);
  return true;
}

// Fiche (ou absence, null) d'une table après les mutations en attente qui la visent.
json ficheAvecAttente(const std::string& table, const std::string& id, json fiche, const EtatServeur& etat) {
  // There is no early exit: each matching mutation replaces the result, so the last one decides. A
  // pending write can bring back a record the store reports as absent, and a pending deletion can
  // hide one it sends.
  for (const auto& mutation : etat.mutations) {
    const auto lue = fiches::lireOperation(mutation);
    if (!lue || lue->table != table || lue->id != id) continue;
    fiche = lue->suppression ? json(nullptr) : *lue->fiche;
  }
  return fiche;
}

// Fiches envoyées par le magasin (la dernière d'un même id compte), remplacées ou
// retirées une par une ; rend les fiches dont la copie a changé.
std::vector<std::pair<std::string, std::string>> appliquerFiches(EtatServeur& etat, const json& recues) {
  std::vector<std::pair<std::string, std::string>> changees;
  if (!recues.is_array()) return changees;
  // Grouping by table and id keeps the last entry for a repeated id. The pointers refer to
  // elements of recues, which must stay unmodified until the loops end.
  std::map<std::string, std::map<std::string, const json*>> parTable;
  for (const auto& recue : recues)
    if (!texteDe(recue, "table").empty() && !texteDe(recue, "id").empty())
      parTable[texteDe(recue, "table")][texteDe(recue, "id")] = &recue;
  if (!etat.tables.is_object()) etat.tables = json::object();
  for (const auto& [table, entrees] : parTable) {
    json& lignes = etat.tables[table];
    if (!lignes.is_array()) lignes = json::array();
    // Index of each existing row by id, which spares a scan per received record. It stays valid
    // during the loop because new rows are appended at the end and removals wait until afterwards.
    std::unordered_map<std::string, std::size_t> rang;
    for (std::size_t i = 0; i < lignes.size(); ++i) rang.emplace(texteDe(lignes[i], "id"), i);
    std::set<std::string> retirees;
    for (const auto& [id, recue] : entrees) {
      const json& record = membre(*recue, "record");
      json fiche = ficheAvecAttente(table, id, record.is_object() ? record : json(nullptr), etat);
      const auto trouvee = rang.find(id);
      if (fiche.is_null()) {
        // Absent from the copy and still absent: nothing changed, so the record is not reported.
        if (trouvee == rang.end()) continue;
        retirees.insert(id);
      } else if (trouvee == rang.end()) {
        lignes.push_back(std::move(fiche));
      } else if (lignes[trouvee->second] != fiche) {
        lignes[trouvee->second] = std::move(fiche);
      } else {
        continue;
      }
      // Reached for added, replaced or removed records; identical ones have already continued,
      // which avoids a needless new revision.
      changees.emplace_back(table, id);
    }
    if (!retirees.empty())
      lignes.erase(std::remove_if(lignes.begin(), lignes.end(),
                                  [&](const json& l) { return retirees.count(texteDe(l, "id")) > 0; }),
                   lignes.end());
  }
  return changees;
}

}  // namespace

// A field that is missing or of the wrong type keeps its current value, so a partial snapshot
// erases nothing.
void appliquerInstantane(EtatServeur& etat, const json& s) {
  if (s.is_object()) {
    if (s.contains("app_nom") && s["app_nom"].is_string()) etat.appNom = s["app_nom"];
    if (s.contains("app_version") && s["app_version"].is_string()) etat.appVersion = s["app_version"];
    if (s.contains("structure") && s["structure"].is_object()) etat.structure = s["structure"];
    if (s.contains("comptes") && s["comptes"].is_array()) {
      json comptes = json::array();
      for (const auto& compte : s["comptes"]) comptes.push_back(compteAvecAttente(compte, etat));
      etat.comptes = std::move(comptes);
      revoquerSessionsSansCompteActif(etat);
    }
    if (s.contains("invitations") && s["invitations"].is_array())
      etat.invitations = invitationsAvecAttente(s["invitations"], etat);
    if (s.contains("tables") && s["tables"].is_object()) {
      json tables = s["tables"];
      // Replayed on the local copy of the tables in queue order, before it replaces etat.tables.
      for (const auto& mutation : etat.mutations) fiches::appliquerOperation(tables, mutation);
      etat.tables = std::move(tables);
    }
    if (s.contains("tombstones") && s["tombstones"].is_array()) etat.tombstones = s["tombstones"];
    // Stockées par le magasin : reconnues même absentes d'un fichier d'état écrit trop tard.
    noterOperationsAppliquees(etat, membre(s, "applied_op_uuids"));
    const json& revisionMagasin = membre(s, "revision_magasin");
    // -1 marks the store revision as unknown when the snapshot does not give an integer.
    etat.revisionMagasin = revisionMagasin.is_number_integer() ? revisionMagasin.get<std::int64_t>() : -1;
  }
  // Advances even if the content is identical. A wholesale replacement gives no list of changed
  // records, so the tracking kept so far cannot describe it and is dropped, after the increment.
  ++etat.revision;
  oublierSuivi(etat);
}

bool appliquerChangementsMagasin(EtatServeur& etat, const json& c) {
  // Must come first: an acknowledged operation left in the queue would be replayed over the
  // store's values below and could cover a newer version. The function's result reports removals
  // from the queues, not visible changes.
  const bool filesChangees = retirerAcquittees(etat, membre(c, "acquittees"));
  const json& revisionMagasin = membre(c, "revision_magasin");
  // Without an integer revision nothing else in the batch is applied, but the acknowledged
  // operations stay removed.
  if (!revisionMagasin.is_number_integer()) {
    etat.revisionMagasin = -1;
    return filesChangees;
  }
  if (membre(c, "tables").is_object()) {
    appliquerInstantane(etat, c);
    return filesChangees;
  }
  bool visible = false;
  // The call stands to the left of the || so that it runs each time; with visible first, a change
  // already found would skip the following replacements.
  if (membre(c, "structure").is_object()) visible = remplacer(etat.structure, c["structure"]) || visible;
  visible = appliquerComptes(etat, membre(c, "comptes")) || visible;
  if (membre(c, "invitations").is_array())
    visible = remplacer(etat.invitations, invitationsAvecAttente(c["invitations"], etat)) || visible;
  if (membre(c, "tombstones").is_array()) visible = remplacer(etat.tombstones, c["tombstones"]) || visible;
  const auto fiches = appliquerFiches(etat, membre(c, "fiches"));
  if (visible || !fiches.empty()) {
    // One increment covers the whole batch, and it precedes the notes because changementsDepuis
    // retains entries above the device's revision. A device at 7 thus finds the records of batch
    // 8.
    ++etat.revision;
    for (const auto& [table, id] : fiches) noterChangement(etat, table, id);
  }
  // Recorded even when nothing visible changed, since the store may have advanced without altering
  // this copy.
  etat.revisionMagasin = revisionMagasin.get<std::int64_t>();
  return filesChangees;
}

std::optional<json> changementsDepuis(const EtatServeur& etat, std::uint64_t depuis) {
  // Outside these bounds the tracking cannot answer, and nullopt says so. A device already at
  // etat.revision is within them and gets empty lists instead.
  if (depuis < etat.revisionPlancher || depuis > etat.revision) return std::nullopt;
  // Relies on suivi being sorted by ascending revision. With entries at 5, 7, 7, 9 and depuis 7,
  // it starts at 9.
  const auto debut = std::upper_bound(etat.suivi.begin(), etat.suivi.end(), depuis,
                                      [](std::uint64_t r, const ChangementSuivi& c) { return r < c.revision; });
  // Several changes to one record merge into one entry, and the device receives its present state,
  // not the steps in between.
  std::map<std::string, std::set<std::string>> visees;
  for (auto it = debut; it != etat.suivi.end(); ++it) visees[it->table].insert(it->id);
  json tables = json::object();
  json tombstones = json::array();
  for (const auto& [table, ids] : visees) {
    // Ids are struck off as their rows are found; those left have no row any more and become
    // tombstones.
    std::set<std::string> restantes = ids;
    json ecrites = json::array();
    const json& lignes = membre(etat.tables, table.c_str());
    if (lignes.is_array())
      for (const auto& ligne : lignes)
        if (restantes.erase(texteDe(ligne, "id"))) ecrites.push_back(ligne);
    if (!ecrites.empty()) tables[table] = std::move(ecrites);
    for (const auto& id : restantes) tombstones.push_back({{"table", table}, {"id", id}});
  }
  return json{{"tables", std::move(tables)}, {"tombstones", std::move(tombstones)}};
}

}  // namespace natavia::wifi
