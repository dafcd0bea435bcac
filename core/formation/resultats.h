// Résultats stockés dans la table `formation` (un par apprenant et module) et
// correction d'une évaluation : la meilleure note ne baisse jamais, la référence et
// les dates, une fois fixées, ne changent plus.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/modules/modules.h"

namespace natavia::formation {

struct ResultatModule {
  std::optional<double> note;  // absente : jamais évalué, ou note illisible
  std::string dateReussite;
  std::string dateDelivrance;
  std::string reference;
};

// Un membre d'un autre type que prévu se lit comme absent.
ResultatModule lireResultat(const nlohmann::json& fiche);

// "<apprenant>::<module id>".
std::string idResultat(const std::string& apprenant, const std::string& moduleId);

// Résultat de l'apprenant pour ce module parmi les fiches de la table (absent : vide).
ResultatModule resultatDe(const nlohmann::json& fiches, const std::string& apprenant, const std::string& moduleId);

bool estReussi(const ResultatModule& r);

struct Correction {
  bool complete = false;  // faux : une question sans réponse, rien n'est écrit
  int bonnes = 0;
  int note = 0;          // note de cette tentative
  nlohmann::json fiche;  // fiche `formation` à écrire (complete seulement)
  std::string message;
};

// `reponses` : une entrée par question, l'indice de l'option choisie (autre valeur : sans réponse).
Correction corrigerEvaluation(const modules::DefinitionModule& m, const nlohmann::json& reponses,
                              const ResultatModule& stocke, const std::string& apprenant, const std::string& aujourdhui,
                              std::int64_t maintenantMs);

// Quatre derniers chiffres d'un instant en millisecondes ("0042").
std::string quatreDerniersChiffres(std::int64_t ms);

// "CERT-NVA-<MODULE>-<4 derniers chiffres des ms>" ; sans ms : "CERT-NVA-<MODULE>".
std::string referenceCertificat(const std::string& moduleId, std::optional<std::int64_t> ms);

}  // namespace natavia::formation
