// Contenu d'une sauvegarde (avant chiffrement) : identité de l'organisation et fiches
// des cinq tables de modules, et ce qu'une restauration en fait.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/fiches/journal.h"

namespace natavia::sauvegarde {

using json = nlohmann::json;

inline constexpr const char* kPhraseCourte = "La phrase secrète doit contenir au moins 6 caractères.";
inline constexpr const char* kRestaurationRefusee = "Phrase secrète incorrecte ou fichier de sauvegarde invalide.";
inline constexpr const char* kEchecExport = "Échec de la sauvegarde.";
// Un fichier plus gros n'est pas lu : ce n'est pas une sauvegarde de l'application.
inline constexpr std::size_t kTailleMaxFichier = std::size_t{256} * 1024 * 1024;

// Au moins 6 caractères comptés en unités UTF-16, blancs compris.
bool phraseAcceptee(const std::string& phraseUtf8);

// Une table de module et le texte JSON compact de la liste de ses fiches.
struct TableExportee {
  std::string nom;
  std::string listeJson;
};

// JSON compact : application, exporte_le, structure, une clé par table de module
// dans l'ordre des modules, puis tete_journal {total, hash}.
std::string texteCharge(const std::string& application, const std::string& exporteLe, const json& structure,
                        const std::vector<TableExportee>& tables, const fiches::TeteJournal& tete);

// Ce que la restauration écrira, vérifié en entier avant toute écriture.
struct PlanRestauration {
  std::vector<std::pair<std::string, json>> tables;  // listes trouvées, dans l'ordre des modules
  std::optional<json> structure;
  std::size_t lignes = 0;
};

// Vide quand le contenu n'est pas celui d'une sauvegarde : pas un objet, une fiche qui
// n'est pas un objet avec un `id` texte non vide, ou ni table de module ni structure.
std::optional<PlanRestauration> planRestauration(json charge);

std::string nomFichierSauvegarde(std::int64_t ms);              // "nva-sauvegarde-<ms>.orvane.json"
std::string detailsRestauration(const PlanRestauration& plan);  // "tables=<t>;lignes=<l>"
std::string messageRestauration(const PlanRestauration& plan);  // "Sauvegarde restaurée : …"
std::string messageExport();                                    // suivi de "Fichier enregistré dans : <chemin>"

// Textes du dialogue, en mode "export" ou "restauration".
json textesDialogue(const std::string& mode);
json opTextesSauvegarde(const json& arguments);  // {mode}

}  // namespace natavia::sauvegarde
