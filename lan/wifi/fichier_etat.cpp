/*
 * Loads and saves the state as one JSON object and merges concurrent saves. A deposit replaces the
 * pending content and gets a number; a thread waiting on that number either performs the write
 * itself or sleeps while another does. The counters and pending content share one mutex, which is
 * released during disk work.
 */
#include "lan/wifi/fichier_etat.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "core/api/lecture_json.h"
#include "lan/wifi/ecriture_disque.h"

namespace natavia::lan {

namespace {

std::string nomAffiche(const std::filesystem::path& chemin) {
  const auto u8 = chemin.filename().u8string();
  return std::string(u8.begin(), u8.end());
}

}  // namespace

LectureEtat lireFichierEtat(const std::filesystem::path& chemin, std::int64_t maintenantMs) {
  std::error_code erreur;
  if (!std::filesystem::exists(chemin, erreur)) return {};
  std::ifstream fichier(chemin, std::ios::binary);
  std::ostringstream texte;
  texte << fichier.rdbuf();
  if (fichier) {
    auto lu = noyau::lireJson(texte.str());
    // Valid JSON that is not an object, such as an array, counts as damaged too.
    if (lu.ok() && lu.valeur.is_object()) return {std::move(lu.valeur), ""};
  }
  fichier.close();
  auto mise = chemin;
  mise += ".abime-" + std::to_string(maintenantMs);
  std::filesystem::rename(chemin, mise, erreur);
  if (erreur) std::filesystem::remove(chemin, erreur);
  return {std::nullopt, "Fichier d'état Wi-Fi illisible mis de côté (" + nomAffiche(mise) +
                            ") : le serveur repart sans les sessions enregistrées."};
}

bool ecrireFichierEtat(const std::filesystem::path& chemin, const nlohmann::json& contenu) {
  std::error_code erreur;
  // An error here is not checked: without the folder, opening the temporary file fails and the
  // result is false.
  std::filesystem::create_directories(chemin.parent_path(), erreur);
  auto temporaire = chemin;
  // Staying in the target's folder keeps the rename within one file system.
  temporaire += ".tmp";
  if (ecrireSurDisque(temporaire, noyau::ecrireJson(contenu)) && remplacerSurDisque(temporaire, chemin)) return true;
  std::filesystem::remove(temporaire, erreur);
  return false;
}

std::uint64_t EcrituresEtat::deposer(nlohmann::json contenu) {
  std::lock_guard garde(verrou_);
  dernier_ = std::move(contenu);
  return ++depose_;
}

std::uint64_t EcrituresEtat::dernierDepot() {
  std::lock_guard garde(verrou_);
  return depose_;
}

void EcrituresEtat::attendre(std::uint64_t numero) {
  std::unique_lock garde(verrou_);
  while (surDisque_ < numero) {
    if (enCours_) {
      ecrit_.wait(garde);
      continue;
    }
    enCours_ = true;
    // Number and content are taken under the same lock so they match. If 5, 6 and 7 are deposited
    // while 4 is being written, the next writer takes 7, and the waiters for 5 and 6 return
    // without writing.
    const std::uint64_t ecrit = depose_;
    const nlohmann::json contenu = std::move(dernier_);
    garde.unlock();
    // Un échec laisse l'ancien fichier : comme avant, il ne fait pas échouer la requête.
    if (chemin_) ecrireFichierEtat(*chemin_, contenu);
    garde.lock();
    surDisque_ = ecrit;
    enCours_ = false;
    ecrit_.notify_all();
  }
}

}  // namespace natavia::lan
