// Opérations du noyau pour la coquille : navigation, disposition, affichage,
// session et tableau de bord (branchées dans core/api/operations.cpp).
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::navigation {

// All the operations share one signature, even those that ignore their arguments, such as
// opCatalogueNavigation. This first group is defined in operations_navigation.cpp.
nlohmann::json opCatalogueNavigation(const nlohmann::json& arguments);
nlohmann::json opCadreNavigation(const nlohmann::json& arguments);
nlohmann::json opOuvrirModule(const nlohmann::json& arguments);
nlohmann::json opAllerEcran(const nlohmann::json& arguments);
// Computes the steps and, when popping is planned, the resulting stack; the caller has to carry
// them out and store that stack.
nlohmann::json opPlanRetour(const nlohmann::json& arguments);
nlohmann::json opDispositionEcran(const nlohmann::json& arguments);
nlohmann::json opClavierOuvert(const nlohmann::json& arguments);
nlohmann::json opReglagesTitre(const nlohmann::json& arguments);
nlohmann::json opThemeLu(const nlohmann::json& arguments);
nlohmann::json opEcrituresTheme(const nlohmann::json& arguments);
nlohmann::json opDensiteFormulaire(const nlohmann::json& arguments);

// This second group is defined in operations_session.cpp. A refused entry comes back as ok false
// with its text, while an unknown kind of watch check throws.
nlohmann::json opChoixCompte(const nlohmann::json& arguments);
nlohmann::json opFiltrerPin(const nlohmann::json& arguments);
nlohmann::json opLigneEtatPin(const nlohmann::json& arguments);
nlohmann::json opControlerDeverrouillage(const nlohmann::json& arguments);
nlohmann::json opTextesSession(const nlohmann::json& arguments);
nlohmann::json opReglesVeille(const nlohmann::json& arguments);
nlohmann::json opControlerVeille(const nlohmann::json& arguments);
nlohmann::json opInstallationInitiale(const nlohmann::json& arguments);
// Counterpart of opBrouillonInstallation: the text that one returns can be given back here to
// recover the values.
nlohmann::json opLireBrouillonInstallation(const nlohmann::json& arguments);
nlohmann::json opBrouillonInstallation(const nlohmann::json& arguments);
nlohmann::json opValiderInstallation(const nlohmann::json& arguments);
nlohmann::json opTableauDeBord(const nlohmann::json& arguments);

}  // namespace natavia::navigation
