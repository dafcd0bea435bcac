#include "core/aide/operations_aide.h"

#include "core/aide/aide.h"
#include "core/api/arguments.h"

namespace natavia::aide {

namespace arg = noyau::arguments;

nlohmann::json opEcranAide(const nlohmann::json& a) { return ecranAide(!arg::booleen(a, "secondaire")); }

nlohmann::json opDocumentGuide(const nlohmann::json& a) {
  return documentGuide(arg::texte(a, "orientation"), arg::membre(a, "structure"),
                       modules::dateDuJour(arg::maintenant(a)));
}

}  // namespace natavia::aide
