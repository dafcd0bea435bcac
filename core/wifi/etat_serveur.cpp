#include "core/wifi/etat_serveur.h"

#include <algorithm>

#include "core/lecture/membres.h"
#include "core/texte/secrets.h"

namespace natavia::wifi {

namespace {

using lecture::entierDe;
using lecture::texteDe;
using lecture::vraiDe;

void rejouer(json& tables, const json& mutation) {
  const std::string table = texteDe(mutation, "table");
  json& lignes = tables[table];
  if (!lignes.is_array()) lignes = json::array();
  if (texteDe(mutation, "type") == "upsert") {
    // Une mutation relue du fichier d'état peut être abîmée : sans fiche, rien à rejouer.
    const json& fiche = lecture::membre(mutation, "record");
    if (!fiche.is_object()) return;
    const std::string id = texteDe(fiche, "id");
    for (auto& ligne : lignes)
      if (texteDe(ligne, "id") == id) {
        ligne = fiche;
        return;
      }
    lignes.push_back(fiche);
    return;
  }
  const std::string id = texteDe(mutation, "id");
  json restantes = json::array();
  for (auto& ligne : lignes)
    if (texteDe(ligne, "id") != id) restantes.push_back(std::move(ligne));
  lignes = std::move(restantes);
}

}  // namespace

void appliquerInstantane(EtatServeur& etat, const json& s) {
  if (s.is_object()) {
    if (s.contains("app_nom") && s["app_nom"].is_string()) etat.appNom = s["app_nom"];
    if (s.contains("app_version") && s["app_version"].is_string()) etat.appVersion = s["app_version"];
    if (s.contains("structure") && s["structure"].is_object()) etat.structure = s["structure"];
    // Un changement de premier accès pas encore relevé l'emporte sur la copie reçue.
    if (!etat.comptesModifies && s.contains("comptes") && s["comptes"].is_array()) {
      etat.comptes = s["comptes"];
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
    if (!etat.invitationsModifiees && s.contains("invitations") && s["invitations"].is_array())
      etat.invitations = s["invitations"];
    if (s.contains("tables") && s["tables"].is_object()) {
      json tables = s["tables"];
      for (const auto& mutation : etat.mutations) rejouer(tables, mutation);
      etat.tables = std::move(tables);
    }
    if (s.contains("tombstones") && s["tombstones"].is_array()) etat.tombstones = s["tombstones"];
  }
  ++etat.revision;
}

bool estSessionActive(const json& session, std::int64_t maintenantMs) {
  if (vraiDe(session, "revoquee")) return false;
  if (maintenantMs >= entierDe(session, "expire_le_ms", 0)) return false;
  const std::int64_t inactivite = maintenantMs - entierDe(session, "derniere_activite_ms", 0);
  return (inactivite < 0 ? 0 : inactivite) <= kInactiviteSessionMs;
}

json sessionsActives(const EtatServeur& etat, std::int64_t maintenantMs) {
  json actives = json::array();
  for (const auto& session : etat.sessions)
    if (estSessionActive(session, maintenantMs)) actives.push_back(session);
  return actives;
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
          {"mutations", etat.mutations}};
}

void reprendreFichierEtat(EtatServeur& etat, const json& contenu, std::int64_t maintenantMs) {
  if (!contenu.is_object()) return;
  if (contenu.contains("sessions") && contenu["sessions"].is_array()) {
    json sessions = json::array();
    for (const auto& session : contenu["sessions"])
      if (session.is_object() && !vraiDe(session, "revoquee") && session.contains("expire_le_ms") &&
          session["expire_le_ms"].is_number_integer() && session["expire_le_ms"].get<std::int64_t>() > maintenantMs)
        sessions.push_back(session);
    etat.sessions = std::move(sessions);
  }
  if (contenu.contains("applied_op_uuids") && contenu["applied_op_uuids"].is_array()) {
    json appliques = json::array();
    for (const auto& op : contenu["applied_op_uuids"])
      if (op.is_string()) appliques.push_back(op);
    etat.opUuidsAppliques = std::move(appliques);
  }
  if (contenu.contains("mutations") && contenu["mutations"].is_array())
    for (const auto& mutation : contenu["mutations"]) {
      const std::string op = texteDe(mutation, "op_uuid");
      if (!mutation.is_object() || op.empty()) continue;
      if (std::any_of(etat.mutations.begin(), etat.mutations.end(),
                      [&](const json& enFile) { return texteDe(enFile, "op_uuid") == op; }))
        continue;
      // La copie reçue avant la reprise ne les contient pas encore.
      if (etat.tables.is_object()) rejouer(etat.tables, mutation);
      etat.mutations.push_back(mutation);
    }
  if (contenu.contains("revision") && contenu["revision"].is_number_unsigned()) {
    const auto revision = contenu["revision"].get<std::uint64_t>();
    if (revision > etat.revision) etat.revision = revision;
  }
}

bool revoquerSessions(EtatServeur& etat, const std::string& jeton) {
  bool trouvee = false;
  if (jeton.empty()) return false;
  for (auto& session : etat.sessions)
    if (texte::egauxEnTempsConstant(texteDe(session, "token"), jeton)) {
      session["revoquee"] = true;
      trouvee = true;
    }
  return trouvee;
}

}  // namespace natavia::wifi
