// Opérations du noyau sur la liste d'un module (branchées dans core/api/operations.cpp).
//
// vue_liste garde en mémoire le dernier registre préparé, désigné par
// (moduleId, versionFiches) : la page n'envoie les fiches qu'après un
// rechargement, et chaque frappe ou défilement ne coûte que le calcul de la
// vue. Le résultat ne dépend que des fiches et de l'état de vue.
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::liste {

inline constexpr const char* kMessageRegistreAbsent =
    "Registre à renvoyer : aucune fiche préparée pour ce module et cette version (versionFiches).";

nlohmann::json opVueListe(const nlohmann::json& arguments);
nlohmann::json opFicheDetaillee(const nlohmann::json& arguments);
nlohmann::json opLibelleFiche(const nlohmann::json& arguments);
nlohmann::json opStatutCourt(const nlohmann::json& arguments);
nlohmann::json opCouleurStatut(const nlohmann::json& arguments);
nlohmann::json opNormaliserRecherche(const nlohmann::json& arguments);

}  // namespace natavia::liste
