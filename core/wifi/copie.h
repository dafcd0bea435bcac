// La copie du serveur Wi-Fi, tenue à jour par l'appareil principal et lue par les
// appareils secondaires. Le magasin est l'autorité : ce qu'il envoie remplace la copie,
// fiche par fiche, compte par compte, et les changements encore en attente d'être
// stockés (mutations, changements d'équipe) sont rejoués par-dessus. Chaque changement
// visible avance la révision, et la copie retient quelle fiche a changé à quelle
// révision : un appareil qui tient la révision R reçoit seulement ce qui a changé depuis.
#pragma once

#include <optional>

#include "core/wifi/etat_serveur.h"

namespace natavia::wifi {

// Instantané complet (démarrage du partage, instantané d'une page) : {app_nom, app_version,
// structure, comptes, invitations, tables, tombstones, revision_magasin?}. Les clés absentes
// ou d'un autre type laissent la copie ; la révision augmente toujours et les appareils
// repartent de l'instantané complet.
void appliquerInstantane(EtatServeur& etat, const json& instantane);

// Changements du magasin depuis la révision que la copie reflète, et accusés du relevé :
// {revision_magasin, structure?, comptes? (comptes changés), invitations? (liste entière),
// tombstones? (liste entière), fiches? [{table, id, record?}] (sans record : la fiche n'est
// plus au magasin), acquittees? [op_uuid stockés]}, ou l'instantané complet du magasin
// (avec `tables`) et ses accusés. Les accusés quittent les files d'abord ; sans
// `revision_magasin`, seuls les accusés comptent et la copie devra être renvoyée en
// entier. Rend vrai quand une file a changé (le fichier d'état est à réécrire).
bool appliquerChangementsMagasin(EtatServeur& etat, const json& changements);

// Pour un appareil qui tient la révision `depuis` : {tables (fiches écrites depuis, par
// table), tombstones ({table, id} des fiches retirées depuis)}. Rien quand la révision est
// inconnue ou plus ancienne que ce que la copie retient : l'instantané complet s'impose.
std::optional<json> changementsDepuis(const EtatServeur& etat, std::uint64_t depuis);

}  // namespace natavia::wifi
