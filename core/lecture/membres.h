// Lecture tolérante des membres d'un document JSON stocké (compte, fiche, pile…) :
// un membre absent ou d'un autre type vaut sa valeur vide. Les arguments des
// opérations, eux, passent par core/api/arguments.h, qui refuse un mauvais type.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace natavia::lecture {

// Le membre, sans copie ; null si l'objet n'en est pas un ou si le membre manque.
const nlohmann::json& membre(const nlohmann::json& objet, const char* cle);

// Le texte du membre ; "" s'il manque ou n'est pas un texte.
std::string texteDe(const nlohmann::json& objet, const char* cle);

// Vrai seulement pour le booléen true.
bool vraiDe(const nlohmann::json& objet, const char* cle);

// L'entier du membre ; `defaut` s'il manque ou n'est pas un entier.
std::int64_t entierDe(const nlohmann::json& objet, const char* cle, std::int64_t defaut);

}  // namespace natavia::lecture
