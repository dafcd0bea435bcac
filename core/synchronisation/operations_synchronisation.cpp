#include "core/synchronisation/operations_synchronisation.h"

#include "core/api/arguments.h"
#include "core/synchronisation/conflit.h"

namespace natavia::synchronisation {

namespace {

json opVueConflit(const json& arguments) {
  const auto restants = noyau::arguments::entier(arguments, "restants").value_or(1);
  return vueConflit(noyau::arguments::objet(arguments, "conflit"),
                    restants > 0 ? static_cast<std::size_t>(restants) : 1);
}

}  // namespace

// Opérations de la synchronisation, réunies aux autres par core/api/operations.cpp (lecture des
// arguments et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | vue_conflit        | {conflit, restants} | {annonce, titre, module, fiche, badge, reporter, texte, colonnes, lignes:[{cle, libelle, local, distant, differe}], prendreDistante, garderLocale} |
const noyau::TableOperations& operationsSynchronisation() {
  static const noyau::TableOperations table = {
      {"vue_conflit", opVueConflit},
  };
  return table;
}

}  // namespace natavia::synchronisation
