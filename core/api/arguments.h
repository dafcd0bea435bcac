// Lecture des arguments JSON des opérations du noyau ; un argument mal formé
// devient un refus en français.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/modules/modules.h"
#include "core/modules/regles_auto.h"

namespace natavia::noyau::arguments {

nlohmann::json membre(const nlohmann::json& arguments, const char* cle);  // null si absent
// Sans copie, pour les grandes listes de fiches ; null si absent.
const nlohmann::json& membreSansCopie(const nlohmann::json& arguments, const char* cle);
std::string texte(const nlohmann::json& arguments, const char* cle, const std::string& defaut = "");
bool booleen(const nlohmann::json& arguments, const char* cle, bool defaut = false);
const modules::DefinitionModule& module(const nlohmann::json& arguments);                                    // moduleId
const modules::DefinitionChamp& champ(const modules::DefinitionModule& m, const nlohmann::json& arguments);  // cle
std::string devise(const nlohmann::json& arguments);              // "FCFA" par défaut
modules::Maintenant maintenant(const nlohmann::json& arguments);  // {ms, annee, mois, jour}

}  // namespace natavia::noyau::arguments
