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

// File hors ligne. Chaque opération garde son auteur ({identifiant, nom_complet}) : elle
// ne part que sous la session de cet auteur, et ne se montre qu'à lui. Une opération sans
// auteur (file écrite par une version antérieure) appartient à la session ouverte.

// Fiches changées, par table : {<table>: {<id>: fiche, ou null pour une fiche retirée}}.
// Le téléphone les pose une à une sur ce qu'il tient : aucun appel ne recopie tout le registre.

// Ce que la file de `identifiant` change aux tables de l'instantané : la dernière écriture de
// chaque fiche dans l'ordre de la file, ou null pour une fiche qu'elle supprime.
json surcoucheFile(const json& file, const std::string& identifiant);

// File après l'ajout d'une requête faite par `compte` : remplace celle du même op_uuid, sinon s'ajoute.
json fileAvecRequete(const json& file, const json& requete, const json& compte);

// Prochaine requête à envoyer sous la session de `identifiant` (sans son auteur), null s'il
// n'y en a pas : la file part dans l'ordre ; une opération en conflit (op_uuid dans
// `enConflit`) attend le choix de l'utilisateur et retient après elle celles de la même fiche.
json prochaineRequete(const json& file, const std::string& identifiant, const json& enConflit);

// File sans la requête remise (acceptée, déjà reçue ou refusée).
json fileSansRequete(const json& file, const std::string& opUuid);

// Dernière version locale d'une fiche dans les opérations de `identifiant`, sinon `defaut`.
json ficheLocale(const json& file, const std::string& table, const std::string& id, const std::string& identifiant,
                 const json& defaut);

// Conflit tranché : les opérations de `compte` sur la fiche quittent la file ; `forcee` (la
// version locale renvoyée, ou null) prend la place de la première.
json fileTranchee(const json& file, const std::string& table, const std::string& id, const json& compte,
                  const json& forcee);

// {enAttente: opérations de `identifiant`, autres: message sur celles d'autres comptes, "" sans elles}.
json attenteFile(const json& file, const std::string& identifiant);

// Changements d'une réponse 200 de GET /api/wifi/snapshot portant `depuis` (la révision
// demandée) : fiches écrites, et null pour chaque tombstone.
json changementsRecus(const json& reponse);

// {fond, texte, attente} : attente "<n> modification(s) en attente d'envoi" ou "".
json bandeau(bool enLigne, const std::string& nomComplet, const std::string& role, std::size_t enAttente);

// Réponse de POST /api/wifi/mutate ramenée à {ok, revoque?, conflit?, horsLigne?, erreur?,
// genre?, current?, record?, idempotent?} ; statut 0 : réseau injoignable. Un refus porte
// le genre (core/echec/echec.h) que dit son statut HTTP.
json lireReponseMutation(int statut, const json& corps);
// Réponse de GET /api/wifi/snapshot : 304 → {ok, inchange} ; 401/403 → revoque ; sinon le corps
// avec `complet` (faux pour les seuls changements depuis la révision demandée). Le corps
// peut être lu sans ses tables ni ses tombstones, que la page garde de son côté.
json lireReponseInstantane(int statut, const json& corps);

// Message montré à l'écran pour une mutation, selon la réponse lue, et genre du refus quand
// elle n'est pas passée ; {retenue: true} : la requête attend dans la file derrière un
// conflit de la même fiche.
json issueChangement(const json& reponse, const json& requete);

}  // namespace natavia::wifi
