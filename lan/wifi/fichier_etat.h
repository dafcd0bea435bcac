// Fichier d'état du serveur Wi-Fi (sessions, opérations appliquées, révision) :
// écrit en entier dans un fichier temporaire mis sur le disque, puis renommé, pour
// qu'une coupure de courant laisse l'ancien contenu ou le nouveau, jamais un mélange ni
// un fichier vide.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace natavia::lan {

struct LectureEtat {
  std::optional<nlohmann::json> contenu;  // absent : fichier manquant ou mis de côté
  std::string message;                    // non vide quand un fichier abîmé a été mis de côté
};

// Un fichier illisible est renommé "<nom>.abime-<ms>" : le serveur démarre avec un état vide.
LectureEtat lireFichierEtat(const std::filesystem::path& chemin, std::int64_t maintenantMs);

// Rend faux si l'écriture a échoué (l'ancien fichier reste alors intact).
bool ecrireFichierEtat(const std::filesystem::path& chemin, const nlohmann::json& contenu);

}  // namespace natavia::lan
