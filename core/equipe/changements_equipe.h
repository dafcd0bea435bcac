// Changements d'équipe nés sur le serveur Wi-Fi et rendus à l'appareil principal, chacun
// nommant une seule entité : le premier accès d'un compte (sel et empreintes), le statut
// d'une invitation (par son code). Ils s'appliquent champ par champ, de la même façon à
// la copie du serveur et au magasin, qui reste l'autorité pour tout le reste du compte
// ou de l'invitation (révocation, nouvelle invitation, code validé sur place).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace natavia::equipe {

using json = nlohmann::json;

// {op_uuid, type "premier_acces", compte_id, sel_hex, pin_hash_hex, mot_de_passe_hash_hex}
json changementPremierAcces(const std::string& opUuid, const json& compte, const std::string& sel,
                            const std::string& pin, const std::string& motDePasse);
// {op_uuid, type "statut_invitation", code, statut}
json changementStatutInvitation(const std::string& opUuid, const std::string& code, const std::string& statut);

// L'id du compte qu'un changement de premier accès nomme ; vide pour un autre changement.
std::string compteDuChangement(const json& changement);

// Premier accès appliqué au compte qu'il nomme : sel, empreintes, premier_acces faux ;
// les autres champs (actif, rôle…) restent ceux du compte. Vrai si le compte a changé.
bool appliquerAuCompte(json& compte, const json& changement);

// Statut appliqué à chaque invitation du code, sans jamais revenir en arrière : active,
// puis reservee, puis expiree, puis consommee ou annulee. Vrai si la liste a changé.
bool appliquerAuxInvitations(json& invitations, const json& changement);

}  // namespace natavia::equipe
