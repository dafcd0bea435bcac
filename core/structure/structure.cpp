/*
 * Builds the organisation settings as one flat JSON object of defaults and lays stored values over
 * it, so that every default key is present whatever was stored.
 */
#include "core/structure/structure.h"

#include "core/format/argent.h"
#include "core/format/pays.h"

namespace natavia::structure {

nlohmann::json structureParDefaut() {
  const format::Pays pays = format::paysDuCode(format::kCodePaysParDefaut);
  return {{"nomOrganisme", "Mon Entreprise"},
          {"niveaux", nlohmann::json::array()},
          {"paysCode", pays.code},
          {"devise", format::kDeviseParDefaut},
          {"mentionsDroite", format::mentionsDroitePays(pays)},
          {"villeSignature", "Brazzaville"},
          {"signataireTitre", ""},
          {"signataireNom", ""},
          {"signataireFonction", "Le Responsable"},
          {"afficherLogo", false},
          {"apposerSignature", false},
          {"apposerCachet", false}};
}

nlohmann::json fusionnerStructure(const nlohmann::json& stockee) {
  nlohmann::json structure = structureParDefaut();
  // Replaces whole top-level values and keeps stored keys unknown to the defaults. A stored null
  // also wins: {"devise": null} leaves devise null.
  if (stockee.is_object()) structure.update(stockee);
  return structure;
}

}  // namespace natavia::structure
