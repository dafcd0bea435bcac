// Documents A4 d'un module : fiche d'un enregistrement, registre de fiches et
// fiche vierge papier, décrits comme un OptionsDocument (JSON) que la page
// d'impression, l'aperçu et la description PDF composent.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/alignement/alignement.h"
#include "core/modules/modules.h"

namespace natavia::documents {

// Ce que tout document reçoit de son appelant : l'identité (fusionnée ici sur
// les défauts), la date du jour "JJ/MM/AAAA" et l'orientation.
struct EnTeteDocument {
  nlohmann::json structure;
  std::string dateDocument;
  std::string orientation = "portrait";
};

// Colonnes d'un registre : celles de la liste, puis en paysage les autres
// champs hors texte libre, jusqu'au maximum de l'orientation.
std::vector<std::string> colonnesDocument(const modules::DefinitionModule& m, const std::string& orientation);

// typeDocument : "fiche" (la première fiche de `cibles`), "liste" ou "vierge".
// Un titre vide prend celui du genre ("État — <nom>" pour une liste).
nlohmann::json construireOptionsModule(const modules::DefinitionModule& m, const nlohmann::json& cibles,
                                       const std::string& titre, const std::string& typeDocument,
                                       const EnTeteDocument& entete,
                                       const alignement::ReglagesAlignement& reglages = {});

nlohmann::json optionsFicheVierge(const modules::DefinitionModule& m, const EnTeteDocument& entete);

// Montant à écrire en lettres sur la fiche d'un document de paiement ; rien sinon.
std::optional<double> montantDeLaFiche(const modules::DefinitionModule& m, const nlohmann::json& fiche,
                                       const std::string& titre);

}  // namespace natavia::documents
