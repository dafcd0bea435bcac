// L'écran de formation tel que le noyau le compose : progression de l'apprenant, une
// carte par module, quiz d'un module, sujet et corrigé (OptionsDocument).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/modules/modules.h"

namespace natavia::formation {

// `resultats` : fiches de la table `formation` ; `compteurs` : moduleId → fiches d'entraînement.
nlohmann::json ecranFormation(const std::string& apprenant, const nlohmann::json& resultats,
                              const nlohmann::json& compteurs);

// Carte du quiz : titre et questions sans leur bonne réponse.
nlohmann::json quizModule(const modules::DefinitionModule& m);

// Sujet (corrige faux) ou corrigé d'évaluation, portrait par défaut.
nlohmann::json documentEvaluation(const modules::DefinitionModule& m, bool corrige, const std::string& apprenant,
                                  const nlohmann::json& resultats, const std::string& date,
                                  const nlohmann::json& structure, const std::string& orientation);

}  // namespace natavia::formation
