// Format monétaire : unités entières, milliers séparés par une espace simple,
// puis la devise ("45 000 FCFA"). Aucune décimale n'est jamais affichée.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

namespace natavia::format {

inline constexpr const char* kDeviseParDefaut = "FCFA";

// Arrondi à l'unité la plus proche (moitié loin de zéro) ; non fini vaut 0.
std::string formaterMontant(double valeur, const std::string& devise = kDeviseParDefaut);
std::string formaterMontantEntier(long long valeur, const std::string& devise = kDeviseParDefaut);

template <typename Entier, std::enable_if_t<std::is_integral_v<Entier>, int> = 0>
std::string formaterMontant(Entier valeur, const std::string& devise = kDeviseParDefaut) {
  return formaterMontantEntier(static_cast<long long>(valeur), devise);
}

// Valeur de fiche : tout ce qui n'est pas un nombre compte pour 0.
std::string formaterMontantJson(const nlohmann::json& valeur, const std::string& devise = kDeviseParDefaut);

// Chiffres groupés par trois depuis la droite : "1234567" -> "1 234 567".
std::string grouperParTrois(const std::string& chiffres);

}  // namespace natavia::format
