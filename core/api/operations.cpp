// Table des opérations du noyau (appel(operation, json) -> json).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | constantes_produit | —         | {nom, version, identifiantPaquet, abreviation, finalite, titrePage} |
// | operations         | —         | liste des noms d'opérations                            |
// | politique_securite | {pourPage: bool} | texte de la politique de sécurité du contenu     |
//
// Erreurs communes : "Opération inconnue du noyau : « <nom> »." ; un argument
// mal formé donne "Argument invalide pour l'opération « <nom> » : <détail>".
#include "core/api/operations.h"

#include "core/api/appel.h"
#include "core/produit/constantes.h"
#include "core/produit/politique.h"

namespace natavia::noyau {

namespace {

nlohmann::json constantesProduit(const nlohmann::json&) {
  return {{"nom", produit::kNomAffiche},
          {"version", produit::kVersion},
          {"identifiantPaquet", produit::kIdentifiantPaquet},
          {"abreviation", produit::kAbreviation},
          {"finalite", produit::kFinalite},
          {"titrePage", produit::kTitrePage}};
}

nlohmann::json listeOperations(const nlohmann::json&) { return operationsConnues(); }

nlohmann::json politique(const nlohmann::json& arguments) {
  return produit::politiqueSecurite(arguments.is_object() && arguments.value("pourPage", false));
}

}  // namespace

const std::vector<EntreeOperation>& tableOperations() {
  static const std::vector<EntreeOperation> table = {
      {"constantes_produit", constantesProduit},
      {"operations", listeOperations},
      {"politique_securite", politique},
  };
  return table;
}

}  // namespace natavia::noyau
