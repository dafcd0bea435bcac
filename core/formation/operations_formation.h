// Opérations du noyau de la formation : écran, quiz, correction, magasin et fiches
// d'entraînement d'un appareil secondaire, sujet et corrigé, certificat et diplôme.
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::formation {

nlohmann::json opEcranFormation(const nlohmann::json& arguments);
nlohmann::json opQuizModule(const nlohmann::json& arguments);
nlohmann::json opQuestionsModule(const nlohmann::json& arguments);
nlohmann::json opCorrigerEvaluation(const nlohmann::json& arguments);
nlohmann::json opMagasinEntrainement(const nlohmann::json& arguments);
nlohmann::json opFicheEntrainement(const nlohmann::json& arguments);
nlohmann::json opDocumentEvaluation(const nlohmann::json& arguments);
nlohmann::json opOptionsTitre(const nlohmann::json& arguments);

}  // namespace natavia::formation
