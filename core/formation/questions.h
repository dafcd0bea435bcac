// Les cinq questions de l'évaluation d'un module, tirées de sa définition :
// objet central, premier champ obligatoire, premier document. Options jamais mélangées.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/modules/modules.h"

namespace natavia::formation {

inline constexpr int kSeuilReussite = 14;
inline constexpr int kPointsParQuestion = 4;
inline constexpr int kNombreQuestions = 5;

struct Question {
  std::string id;  // "q1" … "q5"
  std::string enonce;
  std::array<std::string, 3> options;
  int bonneIndex = 0;
  std::string explication;
};

std::vector<Question> questionsModule(const modules::DefinitionModule& m);

// Libellé du premier champ obligatoire, sinon du premier champ, sinon "Référence".
std::string champDeReference(const modules::DefinitionModule& m);
// Nom du premier document du module, sinon `defaut`.
std::string premierDocument(const modules::DefinitionModule& m, const std::string& defaut);

nlohmann::json questionsEnJson(const std::vector<Question>& questions);

}  // namespace natavia::formation
