// Alignement et marges des cellules du tableau d'un module : réglages par
// colonne et par cellule, densité générale, valeurs par défaut et résolution.
// Les réglages vivent dans les préférences de l'appareil (texte JSON par module).
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/modules/modules.h"

namespace natavia::alignement {

inline constexpr const char* kLigneEntete = "__header__";
inline constexpr const char* kClePreferenceAlignement = "orvane-table-align-v1";

struct EntreeAlignement {
  std::optional<std::string> h;    // left, center, right
  std::optional<std::string> v;    // top, middle, bottom
  std::optional<std::string> pad;  // compact, normal, confort
};

struct ReglagesAlignement {
  std::string densiteGlobale = "normal";
  std::map<std::string, EntreeAlignement> colonnes;  // clé de champ -> entrée
  std::map<std::string, EntreeAlignement> cellules;  // "<ligne>::<clé>" -> entrée
};

struct AlignementResolu {
  std::string h;
  std::string v;
  std::string pad;
};

// Tout ce qui n'est pas un objet donne les défauts ; membres invalides écartés un à un.
ReglagesAlignement normaliserReglages(const nlohmann::json& brut);
nlohmann::json reglagesEnJson(const ReglagesAlignement& reglages);

// Carte stockée (texte JSON ou objet) -> {moduleId: réglages normalisés} ; illisible : {}.
nlohmann::json lireCarte(const nlohmann::json& stocke);
ReglagesAlignement reglagesModule(const nlohmann::json& carte, const std::string& moduleId);
// Carte à réécrire, les réglages normalisés du module à leur place.
nlohmann::json memoriserReglages(const nlohmann::json& carte, const std::string& moduleId,
                                 const ReglagesAlignement& reglages);

std::string alignementParDefaut(const std::string& cle, modules::TypeChamp type);
AlignementResolu resoudreAlignement(const ReglagesAlignement& reglages, const std::string& ligne,
                                    const std::string& cle, modules::TypeChamp type);
int nombreReglages(const ReglagesAlignement& reglages);

// Édition : les membres donnés sont fusionnés dans l'entrée visée.
ReglagesAlignement avecCellule(ReglagesAlignement reglages, const std::string& ligne, const std::string& cle,
                               const EntreeAlignement& membres);
ReglagesAlignement avecColonne(ReglagesAlignement reglages, const std::string& cle, const EntreeAlignement& membres);
ReglagesAlignement avecDensite(ReglagesAlignement reglages, const std::string& densite);

// Membres valides d'un objet {h, v, pad}.
EntreeAlignement entreeDepuisJson(const nlohmann::json& brut);

struct MargesDensite {
  std::string ecran;  // remplissage CSS d'une cellule
  double pdfHorizontal = 0;
  double pdfVertical = 0;
};
MargesDensite margesDensite(const std::string& densite);

}  // namespace natavia::alignement
