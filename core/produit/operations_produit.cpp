#include "core/produit/operations_produit.h"

#include <string>

#include "core/api/arguments.h"
#include "core/produit/constantes.h"
#include "core/produit/dossier.h"
#include "core/produit/politique.h"
#include "core/texte/motifs.h"

namespace natavia::produit {

namespace {

using json = nlohmann::json;

json opConstantesProduit(const json&) {
  return {{"nom", kNomAffiche},
          {"version", kVersion},
          {"identifiantPaquet", kIdentifiantPaquet},
          {"abreviation", kAbreviation},
          {"finalite", kFinalite},
          {"titrePage", kTitrePage},
          {"dossierApp", nomDossierApplication(kNomAffiche)}};
}

json opPolitiqueSecurite(const json& arguments) {
  return politiqueSecurite(noyau::arguments::booleen(arguments, "pourPage"));
}

json opAPropos(const json&) {
  std::string chiffres;
  for (char c : std::string(kNumeroSupport))
    if (texte::estChiffre(c)) chiffres += c;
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

}  // namespace

// Opérations du produit, réunies aux autres par core/api/operations.cpp (lecture des arguments et
// refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | constantes_produit | —         | {nom, version, identifiantPaquet, abreviation, finalite, titrePage, dossierApp} |
// | politique_securite | {pourPage: bool} | texte de la politique de sécurité du contenu     |
// | a_propos           | —         | {nom, version, ligneVersion, finalite, editeur, slogan, support, whatsapp, site} |
const noyau::TableOperations& operationsProduit() {
  static const noyau::TableOperations table = {
      {"constantes_produit", opConstantesProduit},
      {"politique_securite", opPolitiqueSecurite},
      {"a_propos", opAPropos},
  };
  return table;
}

}  // namespace natavia::produit
