// Contenu d'une sauvegarde (avant chiffrement) : identité de l'organisation et fiches
// des cinq tables de modules, et ce qu'une restauration en fait.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/fiches/journal.h"

namespace natavia::sauvegarde {

using json = nlohmann::json;

inline constexpr const char* kPhraseCourte = "La phrase secrète doit contenir au moins 6 caractères.";
inline constexpr const char* kRestaurationRefusee = "Phrase secrète incorrecte ou fichier de sauvegarde invalide.";
inline constexpr const char* kEchecExport = "Échec de la sauvegarde.";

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

// Ce que le parcours d'une charge rencontre, dans l'ordre du texte : chaque liste d'une
// table de module, puis ses fiches une à une (un objet à `id` texte non vide), et à la fin
// l'identité quand la charge en porte une. Un récepteur qui rend faux arrête le parcours.
struct RecepteurCharge {
  std::function<bool(const std::string& table)> debutTable;
  std::function<bool(const std::string& table, json fiche)> fiche;
  std::function<bool(json structure)> structure;
};

struct BilanCharge {
  std::string exporteLe;
  std::map<std::string, std::size_t> lignesParTable;  // la dernière liste d'une table compte
  std::size_t tables() const { return lignesParTable.size(); }
  std::size_t lignes() const;
};

// Parcourt le JSON compact d'une charge sans la garder en mémoire : une fiche à la fois.
// Vide quand ce n'est pas une sauvegarde (pas un objet, fiche qui n'est pas un objet avec un
// `id` texte non vide, ni table de module ni structure, plus de 64 niveaux, JSON illisible
// ou suivi d'autre chose) ou qu'un récepteur a refusé. Les autres clés sont ignorées.
std::optional<BilanCharge> parcourirCharge(std::istream& texte, const RecepteurCharge& recepteur);

std::string nomFichierSauvegarde(std::int64_t ms);                        // "nva-sauvegarde-<ms>.orvane.json"
std::string detailsRestauration(const BilanCharge& bilan);                // "tables=<t>;lignes=<l>"
std::string messageRestauration(std::size_t tables, std::size_t lignes);  // "Sauvegarde restaurée : …"
std::string messageExport();  // suivi de "Fichier enregistré dans : <chemin>"

// Ce que la sauvegarde contient, sous la forme que l'hôte rend avant la confirmation.
json resumeRestauration(const BilanCharge& bilan, std::size_t fichesLocales, std::size_t modifieesApres);

// Textes du dialogue, en mode "export" ou "restauration".
json textesDialogue(const std::string& mode);

}  // namespace natavia::sauvegarde
