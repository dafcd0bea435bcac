// Opérations du noyau sur la liste d'un module (branchées dans core/api/operations.cpp).

#pragma once

#include <nlohmann/json.hpp>

namespace natavia::liste {

// Declares operations that share one signature, JSON arguments in and a JSON value out. The number
// returned by opPreparerListe serves opVueListe until it is released or pushed out by newer lists.
nlohmann::json opPreparerListe(const nlohmann::json& arguments);
nlohmann::json opVueListe(const nlohmann::json& arguments);
// Returns null, even when the number is no longer kept.
nlohmann::json opLibererListe(const nlohmann::json& arguments);
nlohmann::json opEcranModule(const nlohmann::json& arguments);
nlohmann::json opDispositionListe(const nlohmann::json& arguments);
nlohmann::json opTriSuivant(const nlohmann::json& arguments);
nlohmann::json opFicheDetaillee(const nlohmann::json& arguments);
nlohmann::json opLibelleFiche(const nlohmann::json& arguments);
nlohmann::json opStatutCourt(const nlohmann::json& arguments);
nlohmann::json opCouleurStatut(const nlohmann::json& arguments);
nlohmann::json opNormaliserRecherche(const nlohmann::json& arguments);

}  // namespace natavia::liste
