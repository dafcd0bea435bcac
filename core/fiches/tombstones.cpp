/*
 * Builds, merges and prunes the list of deletion markers. Merging and removal share the key from
 * cleDe, so both agree on which entries concern the same record.
 */
#include "core/fiches/tombstones.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace natavia::fiches {

namespace {

std::string texteDuChamp(const json& entree, const char* cle) {
  if (!entree.is_object()) return {};
  auto it = entree.find(cle);
  if (it == entree.end()) return {};
  // A value that is not text is written as JSON, so an id of 12 and an id of "12" give the same
  // key.
  return it->is_string() ? it->get<std::string>() : it->dump();
}

// Une entrée qui n'est pas un objet n'a pas de clé : elle est gardée telle quelle.
std::optional<std::string> cleDe(const json& entree) {
  if (!entree.is_object()) return std::nullopt;
  return texteDuChamp(entree, "table") + "|" + texteDuChamp(entree, "id");
}

}  // namespace

json tombstone(const std::string& table, const std::string& id, const std::string& deletedAt,
               const std::string& deletedBy) {
  return {{"table", table}, {"id", id}, {"deleted_at", deletedAt}, {"deleted_by", deletedBy}};
}

json lireListeTombstones(const json& valeurStockee) { return valeurStockee.is_array() ? valeurStockee : json::array(); }

json fusionnerListeTombstones(const json& stockee, const json& nouvelles) {
  std::vector<json> resultat;
  // Maps a key to its index in resultat; entries without a key are not recorded here and so are
  // never merged.
  std::unordered_map<std::string, std::size_t> positions;
  auto ajouter = [&](const json& entree) {
    auto cle = cleDe(entree);
    if (cle) {
      auto trouvee = positions.find(*cle);
      if (trouvee != positions.end()) {
        // The newer entry takes the old one's place, so it keeps that rank when the cap drops
        // entries from the head.
        resultat[trouvee->second] = entree;
        return;
      }
      // The size before push_back is the index the entry is about to get.
      positions.emplace(*cle, resultat.size());
    }
    resultat.push_back(entree);
  };
  for (const auto& entree : lireListeTombstones(stockee)) ajouter(entree);
  if (nouvelles.is_array()) {
    for (const auto& entree : nouvelles) ajouter(entree);
  }
  // With 2003 merged entries, debut is 3 and the first three are dropped.
  const std::size_t debut = resultat.size() > kTombstonesMax ? resultat.size() - kTombstonesMax : 0;
  json liste = json::array();
  for (std::size_t i = debut; i < resultat.size(); ++i) liste.push_back(std::move(resultat[i]));
  return liste;
}

bool retirerTombstone(json& liste, const std::string& table, const std::string& id) {
  if (!liste.is_array()) return false;
  const std::string cible = table + "|" + id;
  json gardees = json::array();
  bool retiree = false;
  for (auto& entree : liste) {
    auto cle = cleDe(entree);
    if (cle && *cle == cible) {
      retiree = true;
    } else {
      // Entries are moved out of liste, which is why it is reassigned after the loop even when
      // nothing was removed.
      gardees.push_back(std::move(entree));
    }
  }
  liste = std::move(gardees);
  return retiree;
}

}  // namespace natavia::fiches
