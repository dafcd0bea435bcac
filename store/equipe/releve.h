// Relevé du serveur Wi-Fi stocké sur l'appareil principal : chaque changement d'un
// appareil secondaire passe par les opérations de fiches, au nom de son auteur (le
// journal le nomme) ; chaque changement d'équipe né sur le serveur (premier accès, statut
// d'une invitation) s'applique champ par champ à l'entité qu'il nomme. Chaque op_uuid
// est noté dans la transaction de son changement : un relevé rejoué après un arrêt
// brutal ne réécrit rien.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/echec/resultat.h"
#include "store/magasin.h"

namespace natavia::equipe_magasin {

// Opérations reçues gardées au-delà de celles que le serveur a encore en file.
inline constexpr std::size_t kOperationsRecuesGardees = 1000;

struct BilanReleve {
  // op_uuid à acquitter : stockés, déjà stockés (rejeu) ou refusés pour de bon (table
  // inconnue, fiche invalide). Un échec du magasin annule tout le relevé : ces
  // changements restent en file pour le prochain, dans leur ordre.
  nlohmann::json acquittees = nlohmann::json::array();
  // {table, id} de chaque fiche visée, stockée ou non : le serveur reprend sa valeur du magasin.
  nlohmann::json fichesVisees = nlohmann::json::array();
  bool fichesChangees = false;
  bool equipeChangee = false;
  std::string interruption;  // message de l'échec qui a annulé le relevé
};

// `releve` : {mutations, operations_equipe} tel que le serveur le rend.
BilanReleve appliquerReleve(magasin::Magasin& magasin, const nlohmann::json& releve);

}  // namespace natavia::equipe_magasin
