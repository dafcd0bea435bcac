// Relevé du serveur Wi-Fi stocké sur l'appareil principal : chaque changement d'un
// appareil secondaire passe par les opérations de fiches, au nom de son auteur (le
// journal le nomme) ; comptes et invitations changés sur le serveur sont repris.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/echec/resultat.h"
#include "store/magasin.h"

namespace natavia::equipe_magasin {

struct BilanReleve {
  // op_uuid à acquitter : stockés, déjà stockés (rejeu) ou refusés pour de bon (table
  // inconnue, fiche invalide). Un échec du magasin arrête le relevé : ce changement et
  // les suivants restent en file pour le prochain, dans leur ordre.
  nlohmann::json acquittees = nlohmann::json::array();
  bool fichesChangees = false;
  bool equipeChangee = false;
  std::string interruption;  // message de l'échec qui a arrêté le relevé
};

// `releve` : {mutations, comptes_maj, invitations_maj} tel que le serveur le rend.
BilanReleve appliquerReleve(magasin::Magasin& magasin, const nlohmann::json& releve);

}  // namespace natavia::equipe_magasin
