// Paquets de synchronisation entre deux installations sans lien Wi-Fi : fiches des
// modules (hors formation) et tombstones, comparaison des fiches reçues aux fiches locales.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/fiches/journal.h"

namespace natavia::synchronisation {

using json = nlohmann::json;

inline constexpr const char* kPaquetInvalide = "Fichier de synchronisation invalide.";

// Texte du fichier, indenté de deux espaces. `tables` : table de module → fiches locales,
// les fiches de formation sont écartées ici.
std::string textePaquet(const std::string& appareil, const std::string& genereLe,
                        const std::vector<std::pair<std::string, json>>& tables, const json& tombstones,
                        const fiches::TeteJournal& tete);
std::string nomFichierPaquet(std::int64_t ms);  // "sync-nva-<ms>.json"
// Suivi de "Fichier enregistré dans : <chemin>" à l'enregistrement.
std::string messageExport(std::size_t tombstones);

// Paquet lu et contrôlé en entier avant toute écriture.
struct PaquetLu {
  std::vector<std::pair<std::string, json>> tables;  // tables de modules présentes, dans l'ordre des modules
  json tombstones = json::array();
};

// Le paquet, ou le message du refus : pas un objet, `tables` qui n'est pas un objet,
// fiche sans `id` texte non vide, `tombstones` qui n'est pas une liste d'objets à
// `table` et `id` textes. Les tables inconnues sont ignorées.
std::variant<PaquetLu, std::string> lirePaquet(json paquet);

struct Comparaison {
  json ajoutes = json::array();
  json remplaces = json::array();
  json conflits = json::array();  // {table, id, local, distant, source:"paquet"}
};

// Fiche absente : ajoutée ; version reçue plus grande : remplace ; même version et
// contenu différent (hors modifie_le et op_uuid) : conflit ; sinon ignorée.
Comparaison comparerLignes(const json& locales, const json& entrantes, const std::string& table);

struct Bilan {
  std::size_t ajoutes = 0;
  std::size_t remplaces = 0;
  std::size_t supprimes = 0;
  std::size_t conflits = 0;
};
std::string messageImport(const Bilan& bilan);

}  // namespace natavia::synchronisation
