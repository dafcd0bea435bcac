// État du serveur Wi-Fi : copie des comptes, invitations et données envoyée par
// l'appareil principal, changements des appareils secondaires en attente d'être stockés,
// sessions, révision suivie par les appareils secondaires. Règles pures : l'appelant
// tient le verrou unique de l'état et fournit l'heure.
#pragma once

#include <cstdint>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>

#include "core/wifi/etat_par_defaut.h"

namespace natavia::wifi {

using json = nlohmann::json;

inline constexpr std::int64_t kDureeSessionMs = 86400000;
inline constexpr std::int64_t kInactiviteSessionMs = 300000;
// Fiches changées dont la révision est retenue : au-delà, un appareil resté loin plus
// longtemps reçoit l'instantané complet.
inline constexpr std::size_t kChangementsSuivisMax = 20000;

// Une fiche de la copie changée à cette révision (écrite ou retirée).
struct ChangementSuivi {
  std::uint64_t revision = 0;
  std::string table;
  std::string id;
};

struct EtatServeur {
  std::string appNom = "ORVANE";
  std::string appVersion = "1.2.0";
  json structure = json::object();
  json comptes = json::array();
  json invitations = json::array();
  json tables = json::object();
  json tombstones = json::array();
  json sessions = json::array();
  // Changements des appareils secondaires et changements d'équipe nés ici (premier accès,
  // statut d'invitation), gardés jusqu'à ce que l'appareil principal les ait stockés :
  // la copie les rejoue sur ce qu'il envoie, pour qu'ils restent visibles d'ici là.
  json mutations = json::array();
  json operationsEquipe = json::array();
  json opUuidsAppliques = json::array();
  std::uint64_t revision = 0;
  // Révision du magasin que la copie reflète ; -1 quand elle est inconnue (l'appareil
  // principal envoie alors tout).
  std::int64_t revisionMagasin = -1;
  // Depuis cette révision, chaque fiche changée est dans `suivi` (ordre des révisions).
  std::uint64_t revisionPlancher = 0;
  std::deque<ChangementSuivi> suivi;
  std::string ip = "127.0.0.1";
  std::uint16_t port = static_cast<std::uint16_t>(kPortParDefaut);
};

// La révision a avancé pour cette fiche (à appeler après l'avoir augmentée).
void noterChangement(EtatServeur& etat, const std::string& table, const std::string& id);
// Tout a pu changer (copie remplacée, reprise) : les appareils repartent de l'instantané complet.
void oublierSuivi(EtatServeur& etat);

// Opérations appliquées ajoutées à celles que le serveur reconnaît (une fois chacune), les
// kOperationsAppliqueesMax plus récentes gardées : un renvoi de l'une d'elles est acquitté
// sans rien écrire.
inline constexpr std::size_t kOperationsAppliqueesMax = 1000;
void noterOperationsAppliquees(EtatServeur& etat, const json& ops);
// Une opération que le serveur ne connaît pas encore.
void noterOperationAppliquee(EtatServeur& etat, const std::string& op);

bool estSessionActive(const json& session, std::int64_t maintenantMs);
json sessionsActives(const EtatServeur& etat, std::int64_t maintenantMs);
// Les sessions d'un compte absent ou inactif sont révoquées.
void revoquerSessionsSansCompteActif(EtatServeur& etat);

// {actif, ip, port, url_base, sessions, revision}
json etatPartage(const EtatServeur& etat, bool actif, std::int64_t maintenantMs);

// Contenu du fichier d'état : sessions (révoquées comprises), opérations appliquées, révision,
// et les changements pas encore stockés par l'appareil principal, pour qu'un arrêt
// brutal du processus n'en perde aucun.
json contenuFichierEtat(const EtatServeur& etat);
// Reprise au démarrage : sessions non révoquées et pas encore expirées, opérations
// appliquées, changements en attente ajoutés aux files (un par op_uuid) et rejoués sur la
// copie ; la révision passe au-dessus de la révision gardée et de l'heure (ms), et les
// appareils repartent de l'instantané complet. Un contenu qui n'est pas un objet ne change rien.
void reprendreFichierEtat(EtatServeur& etat, const json& contenu, std::int64_t maintenantMs);

// Révoque toutes les sessions de ce jeton (comparé en temps constant) ; vrai si l'une l'était.
bool revoquerSessions(EtatServeur& etat, const std::string& jeton);

}  // namespace natavia::wifi
