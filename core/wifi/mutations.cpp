#include "core/wifi/mutations.h"

#include <algorithm>
#include <set>

#include "core/fiches/tombstones.h"
#include "core/lecture/membres.h"
#include "core/modules/modules.h"
#include "core/temps/instants.h"

namespace natavia::wifi {

namespace {

using lecture::texteDe;
using lecture::vraiDe;

std::string roleDe(const json& compte) {
  const std::string role = texteDe(compte, "role");
  return role.empty() ? std::string("lecteur") : role;
}

std::string auteurDe(const json& compte) {
  const std::string identifiant = texteDe(compte, "identifiant");
  return identifiant.empty() ? std::string("collab") : identifiant;
}

bool memeTexte(const json& valeur, const std::string& texte) {
  return valeur.is_string() && valeur.get_ref<const std::string&>() == texte;
}

bool dejaRecue(const EtatServeur& etat, const std::string& op) {
  for (const auto& connue : etat.opUuidsAppliques)
    if (memeTexte(connue, op)) return true;
  for (const auto& enFile : etat.mutations)
    if (memeTexte(lecture::membre(enFile, "op_uuid"), op)) return true;
  return false;
}

bool entierPositifOuNul(const json& v) {
  return v.is_number_unsigned() || (v.is_number_integer() && v.get<std::int64_t>() >= 0);
}

// Version stockée utilisable : un entier positif ou nul, sinon 1.
std::int64_t versionCourante(const json& fiche) {
  const json& v = lecture::membre(fiche, "version_enregistrement");
  return entierPositifOuNul(v) ? v.get<std::int64_t>() : 1;
}

// Liste bornée : une opération qui en sort reste reconnue tant qu'elle est en file.
void noterOperation(EtatServeur& etat, const std::string& op) {
  auto& appliquees = etat.opUuidsAppliques;
  appliquees.push_back(op);
  if (appliquees.size() > kOperationsAppliqueesMax)
    appliquees.erase(appliquees.begin(),
                     appliquees.begin() + static_cast<std::ptrdiff_t>(appliquees.size() - kOperationsAppliqueesMax));
}

json& lignesDe(EtatServeur& etat, const std::string& table) {
  if (!etat.tables.is_object()) etat.tables = json::object();
  json& lignes = etat.tables[table];
  if (!lignes.is_array()) lignes = json::array();
  return lignes;
}

ReponseApi accepter(EtatServeur& etat, json mutation, json corps) {
  etat.mutations.push_back(std::move(mutation));
  ++etat.revision;
  corps["ok"] = true;
  corps["revision"] = etat.revision;
  return {200, std::move(corps), true};
}

ReponseApi supprimer(EtatServeur& etat, const json& corps, const std::string& table, const std::string& op,
                     const std::string& auteur, std::int64_t maintenantMs) {
  const std::string id = texteDe(corps, "id");
  if (id.empty()) return refus(400, "Identifiant à supprimer manquant.");
  json& lignes = lignesDe(etat, table);
  lignes.erase(std::remove_if(lignes.begin(), lignes.end(),
                              [&](const json& l) { return memeTexte(lecture::membre(l, "id"), id); }),
               lignes.end());
  fiches::retirerTombstone(etat.tombstones, table, id);
  etat.tombstones.push_back(fiches::tombstone(table, id, temps::isoDepuisMs(maintenantMs), auteur));
  noterOperation(etat, op);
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
  const bool avecBase = entierPositifOuNul(base);
  const std::int64_t versionBase = avecBase ? base.get<std::int64_t>() : 0;
  const bool force = vraiDe(corps, "force");
  const std::string maintenant = temps::isoDepuisMs(maintenantMs);

  json& lignes = lignesDe(etat, table);
  auto existante = std::find_if(lignes.begin(), lignes.end(),
                                [&](const json& l) { return memeTexte(lecture::membre(l, "id"), id); });
  std::int64_t version = 1;
  std::string creeLe = maintenant;
  if (existante != lignes.end()) {
    const std::int64_t courante = versionCourante(*existante);
    if (avecBase && !force && versionBase < courante) {
      json conflit = {{"ok", false},
                      {"conflit", true},
                      {"erreur", "Conflit de version : cette fiche a été modifiée ailleurs."},
                      {"current", *existante},
                      {"revision", etat.revision}};
      return {409, std::move(conflit), false};
    }
    version = std::max(courante, avecBase ? versionBase : 0) + 1;
    const json& cree = lecture::membre(*existante, "cree_le");
    if (cree.is_string()) creeLe = cree.get<std::string>();
  }
  json tamponnee = fiche;
  tamponnee["version_enregistrement"] = version;
  tamponnee["op_uuid"] = op;
  tamponnee["cree_le"] = creeLe;
  tamponnee["modifie_le"] = maintenant;
  tamponnee["est_formation"] = false;
  if (existante != lignes.end())
    *existante = tamponnee;
  else
    lignes.push_back(tamponnee);
  fiches::retirerTombstone(etat.tombstones, table, id);
  noterOperation(etat, op);
  return accepter(
      etat, {{"op_uuid", op}, {"type", "upsert"}, {"table", table}, {"record", tamponnee}, {"utilisateur", auteur}},
      {{"record", tamponnee}});
}

}  // namespace

ReponseApi appliquerMutation(EtatServeur& etat, const json& compte, const json& corps, std::int64_t maintenantMs) {
  const std::string role = roleDe(compte);
  if (role == "lecteur") return refus(403, "Rôle Lecteur : accès strictement en lecture seule.");
  const std::string type = texteDe(corps, "type");
  if (type == "delete" && role == "operateur")
    return refus(403, "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.");
  const std::string table = texteDe(corps, "table");
  const std::string op = texteDe(corps, "op_uuid");
  if (table.empty() || op.empty()) return refus(400, "Paramètres de mutation incomplets (table/op_uuid).");
  if (dejaRecue(etat, op)) return {200, {{"ok", true}, {"idempotent", true}, {"revision", etat.revision}}, false};
  if (type != "upsert" && type != "delete") return refus(400, "Type de mutation inconnu.");
  // L'appareil principal refuserait plus tard une table inconnue : la refuser ici évite
  // qu'elle reste en file et que l'appareil secondaire la croie transmise.
  if (!modules::trouverModuleParTable(table)) return refus(400, "Table de module inconnue : « " + table + " ».");
  const json& base = lecture::membre(corps, "base_version");
  if (!base.is_null() && !entierPositifOuNul(base))
    return refus(400, "Version de départ invalide : un entier positif ou nul est attendu (base_version).");
  const std::string auteur = auteurDe(compte);
  if (type == "delete") return supprimer(etat, corps, table, op, auteur, maintenantMs);
  return ecrire(etat, corps, table, op, auteur, maintenantMs);
}

json tirerMutations(EtatServeur& etat, std::int64_t maintenantMs) {
  json resultat = {{"mutations", etat.mutations},
                   {"comptes_maj", etat.comptesModifies ? etat.comptes : json(nullptr)},
                   {"invitations_maj", etat.invitationsModifiees ? etat.invitations : json(nullptr)},
                   {"sessions", sessionsActives(etat, maintenantMs)},
                   {"revision", etat.revision}};
  etat.comptesModifies = false;
  etat.invitationsModifiees = false;
  return resultat;
}

std::size_t acquitterMutations(EtatServeur& etat, const json& opUuids) {
  if (!opUuids.is_array() || opUuids.empty()) return 0;
  std::set<std::string> acquittees;
  for (const auto& op : opUuids)
    if (op.is_string()) acquittees.insert(op.get<std::string>());
  json restantes = json::array();
  std::size_t retirees = 0;
  for (auto& mutation : etat.mutations) {
    if (acquittees.count(texteDe(mutation, "op_uuid")))
      ++retirees;
    else
      restantes.push_back(std::move(mutation));
  }
  etat.mutations = std::move(restantes);
  return retirees;
}

}  // namespace natavia::wifi
