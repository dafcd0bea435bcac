// Fichier d'état du serveur Wi-Fi (sessions, opérations appliquées, révision) :
// écrit en entier dans un fichier temporaire mis sur le disque, puis renommé, pour
// qu'une coupure de courant laisse l'ancien contenu ou le nouveau, jamais un mélange ni
// un fichier vide.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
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

// Écritures du fichier d'état groupées, hors du verrou de l'état : chaque changement
// dépose son contenu sous le verrou (`deposer`), puis attend, verrou rendu, qu'un contenu
// au moins aussi récent soit sur le disque (`attendre`). Une seule écriture à la fois ;
// celle en cours emporte tous les contenus déposés avant elle, si bien que vingt
// appareils qui écrivent ensemble ne paient pas vingt synchronisations du disque.
class EcrituresEtat {
 public:
  explicit EcrituresEtat(std::optional<std::filesystem::path> chemin) : chemin_(std::move(chemin)) {}
  // Sous le verrou de l'état, pour que l'ordre des dépôts soit celui des changements.
  std::uint64_t deposer(nlohmann::json contenu);
  std::uint64_t dernierDepot();  // sous le verrou de l'état, comme `deposer`
  void attendre(std::uint64_t numero);

 private:
  std::optional<std::filesystem::path> chemin_;
  std::mutex verrou_;
  std::condition_variable ecrit_;
  nlohmann::json dernier_;
  std::uint64_t depose_ = 0;
  std::uint64_t surDisque_ = 0;
  bool enCours_ = false;
};

}  // namespace natavia::lan
