// Document A4 « État des accès d'équipe & partage Wi-Fi local » (OptionsDocument).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace natavia::equipe {

// `etatWifi` : l'état du partage ({actif, url_base}) ; `structure` : l'identité stockée ;
// `orientation` : "landscape", sinon portrait (changée dans le visualiseur, jamais mémorisée).
nlohmann::json rapportEquipe(const nlohmann::json& comptes, const nlohmann::json& etatWifi,
                             const nlohmann::json& structure, const std::string& dateDocument,
                             const std::string& orientation);

}  // namespace natavia::equipe
