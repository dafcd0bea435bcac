// Listes préparées, désignées par le numéro que la page garde : un chargement de
// fiches en prépare une, chaque frappe ou défilement n'en recalcule que la vue, et
// un changement de fiches n'y pose que les fiches changées. Ce sont les seules
// opérations du noyau qui gardent un état d'un appel à l'autre : l'état de la page
// (un appareil secondaire, le mode formation), que celle-ci ne peut pas refaire à
// chaque frappe sans recopier tout le registre dans le noyau.
// La page libère la sienne quand elle la remplace ; au-delà de kListesPrepareesMax,
// la plus ancienne tombe, pour qu'une page oubliée ne retienne pas la mémoire.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/liste/registre.h"
#include "core/liste/vue_liste.h"

namespace natavia::liste {

inline constexpr std::size_t kListesPrepareesMax = 8;
inline constexpr const char* kMessageListeInconnue = "Liste préparée inconnue ou libérée : rechargez la liste.";

class ListesPreparees {
 public:
  // Numéro de la liste préparée (jamais réutilisé dans la vie du noyau).
  std::int64_t preparer(const modules::DefinitionModule& m, const nlohmann::json& fiches, bool formation);
  // Chaque appel rend nullopt (ou faux) quand le numéro ne désigne aucune liste gardée.
  bool poser(std::int64_t numero, const nlohmann::json& fiches, const std::vector<std::string>& retirees);
  std::optional<nlohmann::json> vue(std::int64_t numero, const DemandeVue& demande);
  std::optional<std::vector<std::string>> ids(std::int64_t numero, const EtatVue& etat);
  void liberer(std::int64_t numero);

 private:
  Registre* trouver(std::int64_t numero);

  std::mutex verrou_;
  std::int64_t dernier_ = 0;
  std::map<std::int64_t, std::unique_ptr<Registre>> listes_;  // numéros croissants : la plus ancienne en tête
};

// Les listes du noyau, partagées par les appels de la page.
ListesPreparees& listesPreparees();

}  // namespace natavia::liste
