/*
 * Holds the rules for sessions, the change log and the state file as free functions over one
 * EtatServeur, with the time passed in. The revision links them: noterChangement logs fiches
 * against it, and oublierSuivi empties that log and moves the floor up to it. contenuFichierEtat
 * writes the keys that reprendreFichierEtat reads back at startup. That restore merges queues and
 * operation ids into what the state already holds, replays the added changes, then raises the
 * revision.
 */
#include "core/wifi/etat_serveur.h"

#include <algorithm>
#include <unordered_set>

#include "core/equipe/changements_equipe.h"
#include "core/fiches/operation.h"
#include "core/lecture/membres.h"
#include "core/texte/secrets.h"
#include "core/wifi/copie.h"

namespace natavia::wifi {

namespace {

using lecture::entierDe;
using lecture::texteDe;
using lecture::vraiDe;

bool contientOperation(const json& file, const std::string& op) {
  return std::any_of(file.begin(), file.end(), [&](const json& enFile) { return texteDe(enFile, "op_uuid") == op; });
}

// Ajoute à `file` les entrées du fichier qui n'y sont pas encore ; rend celles ajoutées.
json reprendreFile(json& file, const json& contenu, const char* cle) {
  json ajoutees = json::array();
  const json& lues = lecture::membre(contenu, cle);
  if (!lues.is_array()) return ajoutees;
  for (const auto& entree : lues) {
    const std::string op = texteDe(entree, "op_uuid");
    // An entry without op_uuid is dropped, as nothing could match it later. Since the queue grows
    // during the loop, a duplicate inside the contents is skipped too.
    if (!entree.is_object() || op.empty() || contientOperation(file, op)) continue;
    file.push_back(entree);
    ajoutees.push_back(entree);
  }
  return ajoutees;
}

}  // namespace

void noterChangement(EtatServeur& etat, const std::string& table, const std::string& id) {
  etat.suivi.push_back({etat.revision, table, id});
  // The floor takes the revision of the evicted entry: once an entry at revision 41 leaves, a
  // device holding 41 is still served in full, because everything after 41 remains in the log.
  while (etat.suivi.size() > kChangementsSuivisMax) {
    etat.revisionPlancher = etat.suivi.front().revision;
    etat.suivi.pop_front();
  }
}

void oublierSuivi(EtatServeur& etat) {
  etat.suivi.clear();
  etat.revisionPlancher = etat.revision;
}

bool estSessionActive(const json& session, std::int64_t maintenantMs) {
  if (vraiDe(session, "revoquee")) return false;
  if (maintenantMs >= entierDe(session, "expire_le_ms", 0)) return false;
  const std::int64_t inactivite = maintenantMs - entierDe(session, "derniere_activite_ms", 0);
  // A clock set back gives a negative idle time, counted as zero. Exactly 300000 ms idle is still
  // active, whereas the expiry instant itself already ends the session.
  return (inactivite < 0 ? 0 : inactivite) <= kInactiviteSessionMs;
}

json sessionsActives(const EtatServeur& etat, std::int64_t maintenantMs) {
  json actives = json::array();
  for (const auto& session : etat.sessions)
    if (estSessionActive(session, maintenantMs)) actives.push_back(session);
  return actives;
}

// The first account with the session's id decides. The flag is only ever set here, so reactivating
// an account does not revive its sessions.
void revoquerSessionsSansCompteActif(EtatServeur& etat) {
  for (auto& session : etat.sessions) {
    bool actif = false;
    for (const auto& compte : etat.comptes)
      if (texteDe(compte, "id") == texteDe(session, "compte_id")) {
        actif = vraiDe(compte, "actif");
        break;
      }
    if (!actif) session["revoquee"] = true;
  }
}

json etatPartage(const EtatServeur& etat, bool actif, std::int64_t maintenantMs) {
  return {{"actif", actif},
          {"ip", etat.ip},
          {"port", etat.port},
          {"url_base", actif ? "http://" + etat.ip + ":" + std::to_string(etat.port) : std::string()},
          {"sessions", sessionsActives(etat, maintenantMs)},
          {"revision", etat.revision}};
}

json contenuFichierEtat(const EtatServeur& etat) {
  return {{"sessions", etat.sessions},
          {"applied_op_uuids", etat.opUuidsAppliques},
          {"revision", etat.revision},
          {"mutations", etat.mutations},
          {"operations_equipe", etat.operationsEquipe}};
}

namespace {

// Liste bornée : les plus anciennes en sortent.
void bornerOperationsAppliquees(json& connues) {
  // With 1003 entries the first 3 go. The test also keeps the unsigned subtraction from wrapping
  // around on a short list.
  if (connues.size() > kOperationsAppliqueesMax)
    connues.erase(connues.begin(),
                  connues.begin() + static_cast<std::ptrdiff_t>(connues.size() - kOperationsAppliqueesMax));
}

}  // namespace

void noterOperationAppliquee(EtatServeur& etat, const std::string& op) {
  // Adds without looking for a duplicate, so the caller must have checked that the operation is
  // new.
  etat.opUuidsAppliques.push_back(op);
  bornerOperationsAppliquees(etat.opUuidsAppliques);
}

void noterOperationsAppliquees(EtatServeur& etat, const json& ops) {
  if (!ops.is_array()) return;
  auto& connues = etat.opUuidsAppliques;
  // Jusqu'à mille de chaque côté, sous le verrou du serveur : un ensemble plutôt qu'une recherche par op.
  std::unordered_set<std::string> dejaNotees;
  for (const auto& op : connues)
    if (op.is_string()) dejaNotees.insert(op.get<std::string>());
  // insert reports true only on first sight, which also filters repeats within `ops`. Appending in
  // arrival order keeps the oldest at the front, where trimming cuts.
  for (const auto& op : ops)
    if (op.is_string() && dejaNotees.insert(op.get<std::string>()).second) connues.push_back(op);
  bornerOperationsAppliquees(connues);
}

void reprendreFichierEtat(EtatServeur& etat, const json& contenu, std::int64_t maintenantMs) {
  if (!contenu.is_object()) return;
  if (contenu.contains("sessions") && contenu["sessions"].is_array()) {
    // Idle time is not tested here: a session that is idle but unexpired is restored, and
    // sessionsActives filters it out.
    json sessions = json::array();
    for (const auto& session : contenu["sessions"])
      if (session.is_object() && !vraiDe(session, "revoquee") && session.contains("expire_le_ms") &&
          session["expire_le_ms"].is_number_integer() && session["expire_le_ms"].get<std::int64_t>() > maintenantMs)
        sessions.push_back(session);
    etat.sessions = std::move(sessions);
  }
  // Avec celles que l'instantané du magasin a déjà apportées.
  noterOperationsAppliquees(etat, lecture::membre(contenu, "applied_op_uuids"));
  // La copie reçue avant la reprise ne les contient pas encore.
  for (const auto& mutation : reprendreFile(etat.mutations, contenu, "mutations"))
    fiches::appliquerOperation(etat.tables, mutation);
  // Only entries just added to the queue are replayed, each on every account and then on the
  // invitations.
  for (const auto& changement : reprendreFile(etat.operationsEquipe, contenu, "operations_equipe")) {
    for (auto& compte : etat.comptes) equipe::appliquerAuCompte(compte, changement);
    equipe::appliquerAuxInvitations(etat.invitations, changement);
  }
  if (contenu.contains("revision") && contenu["revision"].is_number_unsigned()) {
    const auto revision = contenu["revision"].get<std::uint64_t>();
    if (revision > etat.revision) etat.revision = revision;
  }
  // Un appareil peut tenir une révision plus récente que celle du fichier (le fichier
  // n'est pas réécrit à chaque révision) : repartir de l'heure, en millisecondes, passe
  // au-dessus de toutes celles d'avant, et chacun reçoit l'instantané complet.
  const auto heure = static_cast<std::uint64_t>(maintenantMs < 0 ? 0 : maintenantMs);
  // With 120 in the file and a clock at 1700000000000, the result is 1700000000001. If the clock
  // reads lower than the stored revision, that revision plus one wins.
  etat.revision = std::max(etat.revision, heure) + 1;
  // Must follow the raise, since the floor copies the current revision.
  oublierSuivi(etat);
}

bool revoquerSessions(EtatServeur& etat, const std::string& jeton) {
  bool trouvee = false;
  // A session without a token reads as empty text, so an empty `jeton` would match it.
  if (jeton.empty()) return false;
  for (auto& session : etat.sessions)
    if (texte::egauxEnTempsConstant(texteDe(session, "token"), jeton)) {
      session["revoquee"] = true;
      trouvee = true;
    }
  return trouvee;
}

}  // namespace natavia::wifi
