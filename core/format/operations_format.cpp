#include "core/format/operations_format.h"

#include "core/api/arguments.h"
#include "core/api/operations.h"
#include "core/format/argent.h"
#include "core/format/montant_lettres.h"
#include "core/format/nombre.h"
#include "core/format/pays.h"

namespace natavia::format {

namespace {

using json = nlohmann::json;
namespace arg = noyau::arguments;

json opFormaterMontant(const json& arguments) {
  return formaterMontantJson(arg::membre(arguments, "valeur"), arg::devise(arguments));
}

json opMontantEnLettres(const json& arguments) {
  return montantEnLettres(lireNombre(arg::membre(arguments, "valeur")), arg::devise(arguments));
}

json opPays(const json&) {
  json liste = json::array();
  for (const auto& p : listePays()) liste.push_back(paysEnJson(p));
  return liste;
}

json opPaysDuCode(const json& arguments) { return paysEnJson(paysDuCode(arg::texte(arguments, "code"))); }

json opAppliquerPays(const json& arguments) {
  return appliquerPays(paysDuCode(arg::texte(arguments, "code")), arg::membre(arguments, "structure"));
}

}  // namespace

// Opérations de l'argent et des pays, réunies aux autres par core/api/operations.cpp (lecture des
// arguments et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | formater_montant   | {valeur, devise?} | "45 000 FCFA" (devise par défaut "FCFA")             |
// | montant_en_lettres | {valeur, devise?} | "Quarante-cinq mille francs CFA"                     |
// | pays               | —         | [{nom, code, indicatif, devise, deviseAffichee, libelleChoix}] |
// | pays_du_code       | {code}    | la ligne du pays ; code inconnu : République du Congo  |
// | appliquer_pays     | {code, structure} | structure avec paysCode, devise et mentionsDroite du pays |
const noyau::TableOperations& operationsFormat() {
  static const noyau::TableOperations table = {
      {"formater_montant", opFormaterMontant}, {"montant_en_lettres", opMontantEnLettres}, {"pays", opPays},
      {"pays_du_code", opPaysDuCode},          {"appliquer_pays", opAppliquerPays},
  };
  return table;
}

}  // namespace natavia::format
