// Lecture des arguments JSON des opérations de la coquille : un membre absent
// prend sa valeur par défaut, un membre du mauvais type est refusé.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace natavia::navigation::arguments {

const nlohmann::json& membre(const nlohmann::json& arguments, const char* cle);  // null si absent
std::string texte(const nlohmann::json& arguments, const char* cle, const std::string& parDefaut = "");
bool booleen(const nlohmann::json& arguments, const char* cle, bool parDefaut = false);
double nombre(const nlohmann::json& arguments, const char* cle, double parDefaut = 0);
// Instant en millisecondes : entier sûr de JavaScript (|n| ≤ 2^53 − 1), requis.
std::int64_t instant(const nlohmann::json& arguments, const char* cle);

}  // namespace natavia::navigation::arguments
