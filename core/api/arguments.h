// Lecture des arguments JSON des opérations du noyau, une seule règle : un membre
// absent ou null prend sa valeur par défaut, un membre d'un autre type est refusé
// ("Argument « <cle> » : <type> attendu.", genre argument_invalide).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/modules/modules.h"
#include "core/modules/regles_auto.h"

namespace natavia::noyau::arguments {

const nlohmann::json& membre(const nlohmann::json& arguments, const char* cle);  // null si absent, sans copie
std::string texte(const nlohmann::json& arguments, const char* cle, const std::string& defaut = "");
bool booleen(const nlohmann::json& arguments, const char* cle, bool defaut = false);
double nombre(const nlohmann::json& arguments, const char* cle, double defaut = 0);
std::optional<int> entier(const nlohmann::json& arguments, const char* cle);  // nullopt si absent
// "decalageMinutes" : minutes à ajouter à l'UTC pour l'heure locale, 0 si absent, de −1440 à
// 1440 ("Décalage horaire hors limites (minutes).").
int decalageMinutes(const nlohmann::json& arguments);
// Instant en millisecondes : entier sûr de JavaScript (|n| ≤ 2^53 − 1), requis.
std::int64_t instant(const nlohmann::json& arguments, const char* cle);
const nlohmann::json& objet(const nlohmann::json& arguments, const char* cle);  // {} si absent
const nlohmann::json& liste(const nlohmann::json& arguments, const char* cle);  // [] si absente
const modules::DefinitionModule& module(const nlohmann::json& arguments);       // moduleId
const modules::DefinitionChamp& champ(const modules::DefinitionModule& m, const nlohmann::json& arguments);  // cle
std::string devise(const nlohmann::json& arguments);              // "FCFA" par défaut
modules::Maintenant maintenant(const nlohmann::json& arguments);  // {ms, annee, mois, jour}

}  // namespace natavia::noyau::arguments
