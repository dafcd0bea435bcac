// Réglages de l'organisation ("structure") : valeurs par défaut et lecture
// de la valeur stockée par-dessus ces défauts.
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::structure {

nlohmann::json structureParDefaut();

// Les champs stockés l'emportent, un à un ; une valeur stockée qui n'est pas
// un objet (absente, corrompue) laisse les défauts en vigueur.
nlohmann::json fusionnerStructure(const nlohmann::json& stockee);

}  // namespace natavia::structure
