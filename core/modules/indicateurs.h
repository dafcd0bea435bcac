// Indicateurs d'un module sur une liste de fiches (tableau JSON).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/modules/modules.h"

namespace natavia::modules {

// Les fiches qui ne sont pas des exemples quand il y en a au moins une,
// sinon toutes : des exemples seuls donnent encore des cartes parlantes.
nlohmann::json fichesPourIndicateurs(const nlohmann::json& fiches);

bool estAnnulee(const nlohmann::json& fiche);  // statut exactement "Annulée"
bool estEntree(const nlohmann::json& fiche);   // type_mouvement contient "entr", casse ignorée
bool estMouvementEntree(std::string_view typeMouvement);

// Formule appliquée telle quelle à toutes les fiches données.
double calculerIndicateur(const DefinitionIndicateur& indicateur, const nlohmann::json& fiches);

// Cartes du module sur les fiches retenues par fichesPourIndicateurs :
// [{libelle, estMontant, valeur, texte}], montants écrits dans la devise.
nlohmann::json cartesIndicateurs(const DefinitionModule& m, const nlohmann::json& fiches, const std::string& devise);

}  // namespace natavia::modules
