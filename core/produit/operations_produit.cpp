#include "core/produit/operations_produit.h"

#include <string>

#include "core/produit/constantes.h"

namespace natavia::produit {

nlohmann::json opAPropos(const nlohmann::json&) {
  std::string chiffres;
  for (char c : std::string(kNumeroSupport))
    if (c >= '0' && c <= '9') chiffres += c;
  return {{"nom", kNomAffiche},
          {"version", kVersion},
          {"ligneVersion", std::string("Version ") + kVersion},
          {"finalite", kFinalite},
          {"editeur", kEmetteurNom},
          {"slogan", kEmetteurSlogan},
          {"support", kNumeroSupport},
          {"whatsapp", "https://" + std::string(kHoteWhatsApp) + "/" + chiffres},
          {"site", std::string("https://www.") + kHoteSiteEditeur}};
}

}  // namespace natavia::produit
