// Préférences d'affichage d'un compte : thème et densité des formulaires. Les
// préférences arrivent comme une table clé → texte ; les clés sont nommées ici.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace natavia::navigation {

inline constexpr const char* kThemeClair = "clair";
inline constexpr const char* kThemeSombre = "sombre";
inline constexpr const char* kCleTheme = "orvane-theme";
inline constexpr const char* kCleDensiteLarge = "orvane-form-affichage";
inline constexpr const char* kCleDensiteTelephone = "orvane-form-affichage-android";

// La clé globale si elle tient un thème valide, sinon celle du compte, sinon "clair".
std::string themeLu(const nlohmann::json& preferences, const std::string& compteId);

// Clés à écrire pour un thème : la globale et, si un compte est connu, la sienne.
nlohmann::json ecrituresTheme(const std::string& theme, const std::string& compteId);

struct Densite {
  double hauteurChampPx;
  double espacementLibellePx;
};

inline constexpr Densite kDensiteLarge{44, 8};
inline constexpr Densite kDensiteTelephone{40, 2};

struct DensiteLue {
  Densite appliquee;
  nlohmann::json ecritures = nlohmann::json::object();  // clé → texte à réécrire
};

// Valeur du compte, sinon la globale, de la disposition demandée ; bornée à
// 40–56 px et 2–16 px ; absente ou illisible : le préréglage. Sur téléphone, une
// valeur jamais personnalisée égale au préréglage large devient le préréglage
// téléphone, réécrit sous les deux clés.
DensiteLue densiteFormulaire(const nlohmann::json& preferences, const std::string& compteId, bool telephone);

inline constexpr Densite kDensiteMin{40, 2};
inline constexpr Densite kDensiteMax{56, 16};

// Densité choisie, bornée, à écrire sous la clé du compte de la disposition (la
// globale sans compte). Non personnalisée : le préréglage de la disposition.
nlohmann::json ecrituresDensite(Densite choisie, const std::string& compteId, bool telephone, bool personnalisee);

}  // namespace natavia::navigation
