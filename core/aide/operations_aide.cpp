#include "core/aide/operations_aide.h"

#include "core/aide/aide.h"
#include "core/api/arguments.h"

namespace natavia::aide {

namespace arg = noyau::arguments;

namespace {

nlohmann::json opEcranAide(const nlohmann::json& a) { return ecranAide(!arg::booleen(a, "secondaire")); }

nlohmann::json opDocumentGuide(const nlohmann::json& a) {
  return documentGuide(arg::texte(a, "orientation"), arg::membre(a, "structure"),
                       modules::dateDuJour(arg::maintenant(a)));
}

}  // namespace

// Opérations du centre d'aide, réunies aux autres par core/api/operations.cpp (lecture des
// arguments et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | ecran_aide         | {secondaire?} | {titre, assistance, numero, onglets, priseEnMain:[{titre, texte:[{texte, gras}], bouton?}], modules:[{id, titre, ligne, etapes, bouton}]} |
// | document_guide     | {orientation?, structure, maintenant} | OptionsDocument du guide d'utilisation |
const noyau::TableOperations& operationsAide() {
  static const noyau::TableOperations table = {
      {"ecran_aide", opEcranAide},
      {"document_guide", opDocumentGuide},
  };
  return table;
}

}  // namespace natavia::aide
