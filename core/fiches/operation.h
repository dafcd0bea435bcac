// Un changement d'une fiche tel qu'il circule entre les appareils : {type "upsert",
// table, record} ou {type "delete", table, id}. Sa lecture et son application à des
// tables en mémoire (table → liste de fiches) sont écrites une fois, pour la copie du
// serveur Wi-Fi, les changements que reçoit un appareil secondaire et le relevé de
// l'appareil principal.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace natavia::fiches {

using json = nlohmann::json;

struct OperationFiche {
  bool suppression = false;
  std::string table;
  std::string id;               // la fiche visée (celle de `record` pour une écriture)
  const json* fiche = nullptr;  // écriture : la fiche reçue
};

// Table non vide et, pour une écriture, une fiche objet avec un id ; pour une
// suppression, un id. Sinon rien : l'opération ne s'applique pas.
std::optional<OperationFiche> lireOperation(const json& operation);

// Une écriture remplace la fiche de même id (la première) ou s'ajoute en fin de table,
// créée vide au besoin ; une suppression retire toutes les fiches de cet id. Rend faux
// pour une opération illisible, qui ne change rien.
bool appliquerOperation(json& tables, const json& operation);

}  // namespace natavia::fiches
