#include "core/wifi/operations_wifi.h"

#include "core/api/arguments.h"
#include "core/echec/echec.h"
#include "core/fiches/fiche.h"
#include "core/lecture/membres.h"
#include "core/temps/instants.h"
#include "core/wifi/client.h"
#include "core/wifi/etat_par_defaut.h"

namespace natavia::wifi {

namespace arg = noyau::arguments;

namespace {

json opEtatWifiParDefaut(const json&) { return etatWifiParDefaut(); }

json opConstantesWifi(const json&) {
  return {{"cleFile", kCleFileHorsLigne}, {"cleJeton", kCleJetonSecondaire}, {"periodeMs", kPeriodeRafraichissementMs}};
}

json opLibelleAppareil(const json& a) { return libelleAppareil(arg::texte(a, "userAgent")); }

json opControleCode(const json& a) {
  const std::string message = controleCode(arg::texte(a, "code"));
  return {{"valide", message.empty()}, {"message", message}};
}

json opControleConnexion(const json& a) { return controleConnexion(a); }

// {type, table, record | id, baseVersion?, opUuid (neuf, tiré par la page), maintenant}
json opRequeteMutation(const json& a) {
  const std::string type = arg::texte(a, "type");
  if (type != "upsert" && type != "delete")
    throw Echec{Genre::ArgumentInvalide, "Type de mutation inconnu : « " + type + " » (upsert ou delete attendu)."};
  const std::string maintenant = temps::isoDepuisMs(arg::instant(a, "maintenant"));
  json requete = {{"type", type}, {"table", arg::texte(a, "table")}, {"cree_le", maintenant}};
  std::string op = arg::texte(a, "opUuid");
  if (type == "upsert") {
    json fiche = arg::membre(a, "record");
    if (!fiche.is_object()) throw Echec{Genre::ArgumentInvalide, "Argument « record » : objet attendu."};
    const std::string propre = lecture::texteDe(fiche, "op_uuid");
    if (!propre.empty()) op = propre;
    const auto base = arg::entier(a, "baseVersion");
    // La fiche telle que l'appareil maître la gardera, tamponnée par la même règle : la
    // file et le dialogue de conflit montrent ainsi la version envoyée.
    json depart = nullptr;
    if (base) {
      depart = fiche;
      depart["version_enregistrement"] = *base;
    }
    requete["record"] =
        fiches::construireFiche(depart, fiche, lecture::texteDe(fiche, "id"), op, maintenant, false, base);
    if (base) requete["base_version"] = *base;
  } else {
    requete["id"] = arg::texte(a, "id");
  }
  requete["op_uuid"] = op;
  return requete;
}

json opSurcoucheFile(const json& a) { return surcoucheFile(arg::membre(a, "file"), arg::texte(a, "identifiant")); }

json opChangementsRecus(const json& a) { return changementsRecus(a); }

json opFileAvecRequete(const json& a) {
  return fileAvecRequete(arg::membre(a, "file"), arg::membre(a, "requete"), arg::membre(a, "compte"));
}

json opProchaineRequete(const json& a) {
  return prochaineRequete(arg::membre(a, "file"), arg::texte(a, "identifiant"), arg::membre(a, "enConflit"));
}

json opFileSansRequete(const json& a) { return fileSansRequete(arg::membre(a, "file"), arg::texte(a, "opUuid")); }

json opFicheLocale(const json& a) {
  return ficheLocale(arg::membre(a, "file"), arg::texte(a, "table"), arg::texte(a, "id"), arg::texte(a, "identifiant"),
                     arg::membre(a, "defaut"));
}

json opFileTranchee(const json& a) {
  return fileTranchee(arg::membre(a, "file"), arg::texte(a, "table"), arg::texte(a, "id"), arg::membre(a, "compte"),
                      arg::membre(a, "forcee"));
}

json opAttenteFile(const json& a) { return attenteFile(arg::membre(a, "file"), arg::texte(a, "identifiant")); }

json opBandeau(const json& a) {
  const double attente = arg::nombre(a, "enAttente");
  return bandeau(arg::booleen(a, "enLigne", true), arg::texte(a, "nomComplet"), arg::texte(a, "role"),
                 attente > 0 ? static_cast<std::size_t>(attente) : 0);
}

json opReponseMutation(const json& a) {
  return lireReponseMutation(static_cast<int>(arg::nombre(a, "statut")), arg::membre(a, "corps"));
}

json opReponseInstantane(const json& a) {
  return lireReponseInstantane(static_cast<int>(arg::nombre(a, "statut")), arg::membre(a, "corps"));
}

json opIssueChangement(const json& a) { return issueChangement(arg::membre(a, "reponse"), arg::membre(a, "requete")); }

}  // namespace

// Opérations de l'appareil secondaire et du partage Wi-Fi, réunies aux autres par
// core/api/operations.cpp (lecture des arguments et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | etat_wifi_par_defaut | —       | {actif, ip, port, url_base, sessions, revision}        |
// | wifi_constantes    | —         | {cleFile "orvane-wifi-offline-queue", cleJeton "orvane-wifi-secondary-token", periodeMs 4000} |
// | wifi_libelle_appareil | {userAgent} | "Téléphone / Tablette Android", "iPhone / iPad", "Ordinateur Windows", "Ordinateur Mac" ou "Navigateur collaborateur" |
// | wifi_controle_code | {code}    | {valide, message} ("Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire.") |
// | wifi_controle_connexion | {identifiant, pin, selConnu, selVientDEtreLu, aMotDePasse, premierAcces, motDePasse, nouveauMdp, confirmationMdp, nouveauPin, confirmationPin} | {etape:"erreur", message} (contrôles de l'écran, dans l'ordre), {etape:"sel", identifiant} ou {etape:"connexion", identifiant} |
// | wifi_requete_mutation | {type upsert|delete, table, record|id, baseVersion?, opUuid, maintenant} | requête de POST /api/wifi/mutate (op_uuid de la fiche s'il y en a un, cree_le ISO) ; type inconnu : argument_invalide |
// | wifi_surcouche_file | {file, identifiant} | {<table>: {<id>: fiche ou null}} : ce que les opérations en file de ce compte (ou sans auteur) changent à l'instantané, la dernière l'emportant |
// | wifi_changements_recus | {tables, tombstones} (d'une réponse « depuis ») | {<table>: {<id>: fiche ou null}} : fiches écrites, null pour une tombstone |
// | wifi_file_avec_requete | {file, requete, compte} | file où la requête, avec son auteur {identifiant, nom_complet}, remplace celle du même op_uuid, sinon s'ajoute |
// | wifi_prochaine_requete | {file, identifiant, enConflit:[op_uuid]} | première requête de ce compte à envoyer (sans auteur), en sautant celles en conflit et les suivantes de leur fiche ; null s'il n'y en a pas |
// | wifi_file_sans_requete | {file, opUuid} | file sans cette requête |
// | wifi_fiche_locale  | {file, table, id, identifiant, defaut} | dernière fiche envoyée par ce compte pour cette fiche dans la file, sinon `defaut` |
// | wifi_file_tranchee | {file, table, id, compte, forcee (requête ou null)} | file sans les opérations de ce compte sur la fiche, `forcee` à la place de la première |
// | wifi_attente       | {file, identifiant} | {enAttente (opérations de ce compte), autres ("<n> modification(s) de <nom> restent en attente sur cet appareil : elles ne partiront qu'à sa prochaine connexion." ou "")} |
// | wifi_bandeau       | {enLigne, nomComplet, role, enAttente} | {fond, texte, attente ("<n> modification(s) en attente d'envoi" ou "")} |
// | wifi_reponse_mutation | {statut (0 : réseau), corps} | {ok, revoque?, conflit?, current?, horsLigne?, erreur?, genre? (refus : d'après le statut), record?, idempotent?} |
// | wifi_reponse_instantane | {statut, corps (ses tables et tombstones peuvent rester côté page)} | 304 : {ok, inchange} ; 401/403 : {ok:false, revoque, erreur} ; réseau : {ok:false, erreur} ; sinon le corps et `complet` (faux pour une réponse « depuis ») |
// | wifi_issue_changement | {reponse, requete} | {ok, horsLigne?, retenue? (reponse {retenue}: en file derrière un conflit de la fiche), revoque?, conflit? (conflit "wifi" à mettre en file), record?, message?, genre? (refus)} |
const noyau::TableOperations& operationsWifi() {
  static const noyau::TableOperations table = {
      {"etat_wifi_par_defaut", opEtatWifiParDefaut},
      {"wifi_constantes", opConstantesWifi},
      {"wifi_libelle_appareil", opLibelleAppareil},
      {"wifi_controle_code", opControleCode},
      {"wifi_controle_connexion", opControleConnexion},
      {"wifi_requete_mutation", opRequeteMutation},
      {"wifi_surcouche_file", opSurcoucheFile},
      {"wifi_changements_recus", opChangementsRecus},
      {"wifi_file_avec_requete", opFileAvecRequete},
      {"wifi_prochaine_requete", opProchaineRequete},
      {"wifi_file_sans_requete", opFileSansRequete},
      {"wifi_fiche_locale", opFicheLocale},
      {"wifi_file_tranchee", opFileTranchee},
      {"wifi_attente", opAttenteFile},
      {"wifi_bandeau", opBandeau},
      {"wifi_reponse_mutation", opReponseMutation},
      {"wifi_reponse_instantane", opReponseInstantane},
      {"wifi_issue_changement", opIssueChangement},
  };
  return table;
}

}  // namespace natavia::wifi
