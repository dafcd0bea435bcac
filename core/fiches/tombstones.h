// Tombstones de synchronisation : une entrée par fiche supprimée, pour que les
// paquets et l'instantané Wi-Fi transportent aussi les suppressions.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

namespace natavia::fiches {

using json = nlohmann::json;

inline constexpr std::size_t kTombstonesMax = 2000;

json tombstone(const std::string& table, const std::string& id, const std::string& deletedAt,
               const std::string& deletedBy);

// Valeur stockée sous "tombstones_sync" : une liste, sinon une liste vide.
json lireListeTombstones(const json& valeurStockee);

// Fusion par clé "<table>|<id>" : une clé déjà présente est remplacée à sa place,
// une clé nouvelle est ajoutée à la fin ; au-delà de 2000 entrées les plus
// anciennes (en tête) disparaissent.
json fusionnerListeTombstones(const json& stockee, const json& nouvelles);

// Retire de la liste les entrées de cette table et de cet id ; vrai si une entrée a été retirée.
bool retirerTombstone(json& liste, const std::string& table, const std::string& id);

}  // namespace natavia::fiches
