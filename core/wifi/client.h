// Règles de l'appareil secondaire : contrôles de l'écran « Rejoindre l'équipe »,
// libellé de l'appareil, tables montrées (instantané + file hors ligne), bandeau,
// requête d'une mutation et lecture des réponses du serveur.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace natavia::wifi {

using json = nlohmann::json;

inline constexpr const char* kCleFileHorsLigne = "orvane-wifi-offline-queue";
inline constexpr const char* kCleJetonSecondaire = "orvane-wifi-secondary-token";
inline constexpr std::int64_t kPeriodeRafraichissementMs = 4000;

std::string libelleAppareil(const std::string& userAgent);

// Code d'invitation : 6 chiffres, sinon le message du refus ; vide si valable.
std::string controleCode(const std::string& code);

// Contrôles de la connexion dans l'ordre de l'écran. Rend {etape: "erreur", message},
// {etape: "sel"} (sel à demander au serveur avant de poursuivre) ou {etape: "connexion"}.
json controleConnexion(const json& saisie);

// Les tables de l'instantané, chaque opération de la file appliquée dans l'ordre.
json tablesAffichees(const json& tables, const json& file);

// Tables tenues après une réponse 200 de GET /api/wifi/snapshot : celles de l'instantané
// complet, ou les tables tenues avec les changements depuis la révision demandée
// (réponse portant `depuis`) : fiches écrites remplacées ou ajoutées, tombstones retirées.
json tablesRecues(const json& tenues, const json& reponse);

// File après l'ajout d'une requête : remplace celle du même op_uuid, sinon s'ajoute.
json fileAvecRequete(const json& file, const json& requete);
// File sans les opérations d'une fiche (conflit tranché).
json fileSansFiche(const json& file, const std::string& table, const std::string& id);

// {fond, texte, attente} : attente "<n> modification(s) en attente d'envoi" ou "".
json bandeau(bool enLigne, const std::string& nomComplet, const std::string& role, std::size_t enAttente);

// Réponse de POST /api/wifi/mutate ramenée à {ok, revoque?, conflit?, horsLigne?, erreur?,
// current?, record?, idempotent?} ; statut 0 : réseau injoignable.
json lireReponseMutation(int statut, const json& corps);
// Réponse de GET /api/wifi/snapshot : 304 → {ok, inchange} ; 401/403 → revoque.
json lireReponseInstantane(int statut, const json& corps);

// Message montré à l'écran pour une mutation, selon la réponse lue.
json issueChangement(const json& reponse, const json& requete);

}  // namespace natavia::wifi
