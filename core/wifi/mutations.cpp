/*
 * Turns a change sent by a secondary device into a refusal, a conflict, a replay answer or an
 * accepted mutation. appliquerMutation runs the common checks, then hands over to supprimer or
 * ecrire, which both finish in accepter. accepter is where the copy, the known operations, the
 * queue and the revision move together, so a refused request leaves the state as it was.
 * tirerMutations then exposes the queues without emptying them.
 */
#include "core/wifi/mutations.h"

#include <algorithm>

#include "core/equipe/roles.h"
#include "core/fiches/fiche.h"
#include "core/fiches/operation.h"
#include "core/fiches/tombstones.h"
#include "core/lecture/membres.h"
#include "core/modules/modules.h"
#include "core/temps/instants.h"

namespace natavia::wifi {

namespace {

using lecture::texteDe;
using lecture::vraiDe;

std::string auteurDe(const json& compte) {
  const std::string identifiant = texteDe(compte, "identifiant");
  return identifiant.empty() ? std::string("collab") : identifiant;
}

bool memeTexte(const json& valeur, const std::string& texte) {
  return valeur.is_string() && valeur.get_ref<const std::string&>() == texte;
}

// Looks through both the bounded list of applied operations and the queue, comparing one by one,
// so the cost grows with their lengths.
bool dejaRecue(const EtatServeur& etat, const std::string& op) {
  for (const auto& connue : etat.opUuidsAppliques)
    if (memeTexte(connue, op)) return true;
  for (const auto& enFile : etat.mutations)
    if (memeTexte(lecture::membre(enFile, "op_uuid"), op)) return true;
  return false;
}

// The JSON library keeps signed and unsigned integers as distinct kinds, so both are tested. A
// decimal such as 2.0 is not an integer here and fails.
bool entierPositifOuNul(const json& v) {
  return v.is_number_unsigned() || (v.is_number_integer() && v.get<std::int64_t>() >= 0);
}

// Version stockée utilisable pour juger d'un conflit : un entier positif ou nul, sinon 1.
std::int64_t versionCourante(const json& fiche) {
  const json& v = lecture::membre(fiche, "version_enregistrement");
  return entierPositifOuNul(v) ? v.get<std::int64_t>() : 1;
}

// La mutation (déjà tamponnée) passe sur la copie, en file, et avance la révision.
ReponseApi accepter(EtatServeur& etat, json mutation, json corps) {
  const std::string table = texteDe(mutation, "table");
  // An upsert carries its id inside `record`, a delete at the top level. Both values are copied
  // out now because the mutation is moved into the queue below.
  const std::string id = mutation.contains("record") ? texteDe(mutation["record"], "id") : texteDe(mutation, "id");
  fiches::appliquerOperation(etat.tables, mutation);
  // Nouvelle (dejaRecue l'a vérifié) ; une opération qui sort de la liste bornée reste
  // reconnue tant qu'elle est en file.
  noterOperationAppliquee(etat, texteDe(mutation, "op_uuid"));
  etat.mutations.push_back(std::move(mutation));
  // Raised before noterChangement, which stamps the log entry with the current revision. The
  // answer then returns that same number to the device.
  ++etat.revision;
  noterChangement(etat, table, id);
  corps["ok"] = true;
  corps["revision"] = etat.revision;
  return {200, std::move(corps), true};
}

ReponseApi supprimer(EtatServeur& etat, const json& corps, const std::string& table, const std::string& op,
                     const std::string& auteur, std::int64_t maintenantMs) {
  const std::string id = texteDe(corps, "id");
  if (id.empty()) return refus(400, "Identifiant à supprimer manquant.");
  // Removing any earlier tombstone first keeps a repeated deletion from piling up entries for one
  // fiche; the new one carries the latest time and author.
  fiches::retirerTombstone(etat.tombstones, table, id);
  etat.tombstones.push_back(fiches::tombstone(table, id, temps::isoDepuisMs(maintenantMs), auteur));
  return accepter(etat, {{"op_uuid", op}, {"type", "delete"}, {"table", table}, {"id", id}, {"utilisateur", auteur}},
                  json::object());
}

ReponseApi ecrire(EtatServeur& etat, const json& corps, const std::string& table, const std::string& op,
                  const std::string& auteur, std::int64_t maintenantMs) {
  const json& fiche = lecture::membre(corps, "record");
  if (!fiche.is_object()) return refus(400, "Enregistrement manquant.");
  const std::string id = texteDe(fiche, "id");
  if (id.empty()) return refus(400, "Identifiant d'enregistrement manquant.");
  const json& base = lecture::membre(corps, "base_version");
  const std::optional<std::int64_t> versionBase =
      entierPositifOuNul(base) ? std::optional<std::int64_t>(base.get<std::int64_t>()) : std::nullopt;

  // Stays null when the table or the fiche is not in the copy, which marks a creation and rules
  // out a conflict.
  json existante;
  const json& lignes = lecture::membre(etat.tables, table.c_str());
  if (lignes.is_array()) {
    const auto trouvee = std::find_if(lignes.begin(), lignes.end(),
                                      [&](const json& l) { return memeTexte(lecture::membre(l, "id"), id); });
    if (trouvee != lignes.end()) existante = *trouvee;
  }
  // Base 3 against stored 5 is a conflict; base 5 passes. Without a base version, or with `force`,
  // the write goes ahead whatever is stored.
  if (!existante.is_null() && versionBase && !vraiDe(corps, "force") && *versionBase < versionCourante(existante)) {
    json conflit = {{"ok", false},
                    {"conflit", true},
                    {"erreur", "Conflit de version : cette fiche a été modifiée ailleurs."},
                    {"current", existante},
                    {"revision", etat.revision}};
    // Returned before anything is changed or the op_uuid is recorded, so the same operation can be
    // sent again with `force` and is not mistaken for a replay.
    return {409, std::move(conflit), false};
  }
  const json tamponnee =
      fiches::construireFiche(existante, fiche, id, op, temps::isoDepuisMs(maintenantMs), false, versionBase);
  // A fiche written again is no longer deleted, so its tombstone must go, or the copy would list
  // it as both present and removed.
  fiches::retirerTombstone(etat.tombstones, table, id);
  json mutation = {
      {"op_uuid", op}, {"type", "upsert"}, {"table", table}, {"record", tamponnee}, {"utilisateur", auteur}};
  // The base version travels with the queued mutation only if the device gave one; an absent key
  // keeps "unknown" distinct from version 0.
  if (versionBase) mutation["base_version"] = *versionBase;
  return accepter(etat, std::move(mutation), {{"record", tamponnee}});
}

}  // namespace

bool compteQuiEcrit(const json& compte) { return equipe::droitsDuRole(texteDe(compte, "role")).peutEcrire; }

ReponseApi appliquerMutation(EtatServeur& etat, const json& compte, const json& corps, std::int64_t maintenantMs) {
  const std::string type = texteDe(corps, "type");
  // Tested ahead of the replay check, so resending an accepted delete gets 403 if the account has
  // since lost that right.
  if (type == "delete" && !equipe::droitsDuRole(texteDe(compte, "role")).peutSupprimer)
    return refus(403, "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.");
  const std::string table = texteDe(corps, "table");
  const std::string op = texteDe(corps, "op_uuid");
  if (table.empty() || op.empty()) return refus(400, "Paramètres de mutation incomplets (table/op_uuid).");
  // Comes before the version comparison: a device that lost the first answer and resends gets 200,
  // even if the fiche has moved on since, and the revision does not advance.
  if (dejaRecue(etat, op)) return {200, {{"ok", true}, {"idempotent", true}, {"revision", etat.revision}}, false};
  if (type != "upsert" && type != "delete") return refus(400, "Type de mutation inconnu.");
  // L'appareil principal refuserait plus tard une table inconnue : la refuser ici évite
  // qu'elle reste en file et que l'appareil secondaire la croie transmise.
  if (!modules::trouverModuleParTable(table)) return refus(400, "Table de module inconnue : « " + table + " ».");
  const json& base = lecture::membre(corps, "base_version");
  // An absent or null base_version is accepted and means no comparison; -1, 2.5 or text is
  // refused, not silently treated as absent.
  if (!base.is_null() && !entierPositifOuNul(base))
    return refus(400, "Version de départ invalide : un entier positif ou nul est attendu (base_version).");
  const std::string auteur = auteurDe(compte);
  if (type == "delete") return supprimer(etat, corps, table, op, auteur, maintenantMs);
  return ecrire(etat, corps, table, op, auteur, maintenantMs);
}

// Sessions are filtered by activity at the given time, unlike the state file, which keeps revoked
// ones too.
json tirerMutations(const EtatServeur& etat, std::int64_t maintenantMs) {
  return {{"mutations", etat.mutations},
          {"operations_equipe", etat.operationsEquipe},
          {"sessions", sessionsActives(etat, maintenantMs)},
          {"revision", etat.revision}};
}

}  // namespace natavia::wifi
