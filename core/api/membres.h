// Lecture tolérante des membres d'un objet JSON venu d'ailleurs (comptes, invitations,
// sessions) : un membre absent ou d'un autre type donne la valeur par défaut.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace natavia::noyau {

std::string texteDe(const nlohmann::json& objet, const char* cle);
bool vraiDe(const nlohmann::json& objet, const char* cle);  // seulement le booléen true
std::int64_t entierDe(const nlohmann::json& objet, const char* cle, std::int64_t defaut);

}  // namespace natavia::noyau
