// Listes préparées, désignées par le numéro que la page garde : un chargement de
// fiches en prépare une, chaque frappe ou défilement n'en recalcule que la vue.
// La page libère la sienne quand elle la remplace ; au-delà de kListesPrepareesMax,
// la plus ancienne tombe, pour qu'une page oubliée ne retienne pas la mémoire.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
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
  // Vue de la liste ; nullopt quand le numéro ne désigne aucune liste gardée.
  std::optional<nlohmann::json> vue(std::int64_t numero, const DemandeVue& demande);
  void liberer(std::int64_t numero);

 private:
  struct Preparee {
    std::unique_ptr<Registre> registre;
    std::optional<EtatVue> etatCalcule;  // état dont `ordre` est le résultat
    std::vector<std::size_t> ordre;
  };
  std::mutex verrou_;
  std::int64_t dernier_ = 0;
  std::map<std::int64_t, Preparee> listes_;  // numéros croissants : la plus ancienne en tête
};

// Les listes du noyau, partagées par les appels de la page.
ListesPreparees& listesPreparees();

}  // namespace natavia::liste
