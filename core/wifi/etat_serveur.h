// État du serveur Wi-Fi : copie des comptes, invitations et données envoyée par
// l'appareil principal, sessions des appareils secondaires, révision. Règles pures :
// l'appelant tient le verrou unique de l'état et fournit l'heure.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/wifi/etat_par_defaut.h"

namespace natavia::wifi {

using json = nlohmann::json;

inline constexpr std::int64_t kDureeSessionMs = 86400000;
inline constexpr std::int64_t kInactiviteSessionMs = 300000;

struct EtatServeur {
  std::string appNom = "ORVANE";
  std::string appVersion = "1.2.0";
  json structure = json::object();
  json comptes = json::array();
  json invitations = json::array();
  json tables = json::object();
  json tombstones = json::array();
  json sessions = json::array();
  json mutations = json::array();
  json opUuidsAppliques = json::array();
  std::uint64_t revision = 0;
  std::string ip = "127.0.0.1";
  std::uint16_t port = static_cast<std::uint16_t>(kPortParDefaut);
  bool comptesModifies = false;
  bool invitationsModifiees = false;
};

// Remplace la copie par un instantané ; les changements encore en file sont rejoués
// sur les tables reçues. La révision augmente toujours.
void appliquerInstantane(EtatServeur& etat, const json& instantane);

bool estSessionActive(const json& session, std::int64_t maintenantMs);
json sessionsActives(const EtatServeur& etat, std::int64_t maintenantMs);

// {actif, ip, port, url_base, sessions, revision}
json etatPartage(const EtatServeur& etat, bool actif, std::int64_t maintenantMs);

// Contenu du fichier d'état : sessions (révoquées comprises), opérations appliquées, révision,
// et les mutations pas encore acquittées par l'appareil principal, pour qu'un arrêt
// brutal du processus n'en perde aucune.
json contenuFichierEtat(const EtatServeur& etat);
// Reprise au démarrage : sessions non révoquées et pas encore expirées, opérations
// appliquées, révision gardée comme minimum, mutations en attente ajoutées à la file
// (une par op_uuid). Un contenu qui n'est pas un objet ne change rien.
void reprendreFichierEtat(EtatServeur& etat, const json& contenu, std::int64_t maintenantMs);

// Révoque toutes les sessions de ce jeton (comparé en temps constant) ; vrai si l'une l'était.
bool revoquerSessions(EtatServeur& etat, const std::string& jeton);

}  // namespace natavia::wifi
