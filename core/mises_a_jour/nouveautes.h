// Journal des nouveautés intégré (consultable sans Internet), filtré par catégorie.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace natavia::maj {

// `filtre` : "Tout", "Nouveautés", "Améliorations" ou "Corrections" (autre : "Tout").
nlohmann::json journalNouveautes(const std::string& filtre);

}  // namespace natavia::maj
