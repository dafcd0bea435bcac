#include "core/format/operations_format.h"

#include "core/api/operations.h"
#include "core/format/argent.h"
#include "core/format/montant_lettres.h"
#include "core/format/nombre.h"
#include "core/format/pays.h"

namespace natavia::format {

namespace {

using json = nlohmann::json;
using noyau::RefusOperation;

json membre(const json& arguments, const char* cle) {
  if (!arguments.is_object()) return nullptr;
  const auto trouve = arguments.find(cle);
  return trouve == arguments.end() ? json(nullptr) : *trouve;
}

std::string deviseDemandee(const json& arguments) {
  const json devise = membre(arguments, "devise");
  if (devise.is_null()) return kDeviseParDefaut;
  if (!devise.is_string()) throw RefusOperation{"La devise doit être un texte."};
  return devise.get<std::string>();
}

std::string codeDemande(const json& arguments) {
  const json code = membre(arguments, "code");
  return code.is_string() ? code.get<std::string>() : std::string();
}

}  // namespace

json opFormaterMontant(const json& arguments) {
  return formaterMontant(lireNombre(membre(arguments, "valeur")), deviseDemandee(arguments));
}

json opMontantEnLettres(const json& arguments) {
  return montantEnLettres(lireNombre(membre(arguments, "valeur")), deviseDemandee(arguments));
}

json opPays(const json&) {
  json liste = json::array();
  for (const auto& p : listePays()) liste.push_back(paysEnJson(p));
  return liste;
}

json opPaysDuCode(const json& arguments) { return paysEnJson(paysDuCode(codeDemande(arguments))); }

json opAppliquerPays(const json& arguments) {
  return appliquerPays(paysDuCode(codeDemande(arguments)), membre(arguments, "structure"));
}

}  // namespace natavia::format
