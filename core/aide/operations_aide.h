// Opérations du noyau du centre d'aide : l'écran et le guide imprimable.
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::aide {

nlohmann::json opEcranAide(const nlohmann::json& arguments);
nlohmann::json opDocumentGuide(const nlohmann::json& arguments);

}  // namespace natavia::aide
