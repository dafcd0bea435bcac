/*
 * Thin adapters between JSON arguments and the money and country functions. Each operation that
 * takes input extracts the members it needs, delegates the work and returns the result as JSON. No
 * state is kept here.
 */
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
using noyau::arguments::devise;
using noyau::arguments::membre;
using noyau::arguments::texte;

}  // namespace

json opFormaterMontant(const json& arguments) {
  return formaterMontantJson(membre(arguments, "valeur"), devise(arguments));
}

json opMontantEnLettres(const json& arguments) {
  return montantEnLettres(lireNombre(membre(arguments, "valeur")), devise(arguments));
}

json opPays(const json&) {
  json liste = json::array();
  for (const auto& p : listePays()) liste.push_back(paysEnJson(p));
  return liste;
}

json opPaysDuCode(const json& arguments) { return paysEnJson(paysDuCode(texte(arguments, "code"))); }

// An unknown code does not fail: paysDuCode falls back to the default country, whose settings are
// then written into the structure.
json opAppliquerPays(const json& arguments) {
  return appliquerPays(paysDuCode(texte(arguments, "code")), membre(arguments, "structure"));
}

}  // namespace natavia::format
