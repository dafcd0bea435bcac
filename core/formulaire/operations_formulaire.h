// Opérations du noyau sur la saisie : dates, nombres, présentation et
// disposition des champs, contrôle d'un formulaire, droits d'action
// (branchées dans core/api/operations.cpp).
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::formulaire {

// A bad date is reported through valide and message; iso is present only when valide is true.
nlohmann::json opControlerDate(const nlohmann::json& arguments);
nlohmann::json opMasquerDate(const nlohmann::json& arguments);
nlohmann::json opDateEnDirect(const nlohmann::json& arguments);
nlohmann::json opDateEnQuittant(const nlohmann::json& arguments);
nlohmann::json opIsoVersDate(const nlohmann::json& arguments);
nlohmann::json opDateDuJour(const nlohmann::json& arguments);
// annee and mois are required even when ouvrir is set.
nlohmann::json opCalendrier(const nlohmann::json& arguments);
nlohmann::json opNombreSaisi(const nlohmann::json& arguments);
nlohmann::json opTexteNombre(const nlohmann::json& arguments);
nlohmann::json opEstChampMontant(const nlohmann::json& arguments);
nlohmann::json opFormaterAffichage(const nlohmann::json& arguments);
nlohmann::json opFormulaireModule(const nlohmann::json& arguments);
nlohmann::json opNouveauFormulaire(const nlohmann::json& arguments);
nlohmann::json opFormulaireModification(const nlohmann::json& arguments);
// Nothing is kept between calls: send the whole valeurs object with each keystroke, and use the
// returned one for the next call.
nlohmann::json opSaisirChamp(const nlohmann::json& arguments);
nlohmann::json opQuitterChamp(const nlohmann::json& arguments);
// Check valide before saving, since fiche is filled in either way. Leave idEdition empty for a new
// record.
nlohmann::json opValiderFormulaire(const nlohmann::json& arguments);
nlohmann::json opDroitAction(const nlohmann::json& arguments);

}  // namespace natavia::formulaire
