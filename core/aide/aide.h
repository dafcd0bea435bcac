// Centre d'aide hors ligne : onglets et textes tirés des définitions de modules, et le
// guide imprimable (OptionsDocument) qui reprend le même contenu.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace natavia::aide {

// Contenu de l'écran ; `principal` faux (appareil secondaire) : pas de bouton des mises à jour.
nlohmann::json ecranAide(bool principal);

nlohmann::json documentGuide(const std::string& orientation, const nlohmann::json& structure, const std::string& date);

}  // namespace natavia::aide
