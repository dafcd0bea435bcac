// Transmission au système d'information du district (DHIS2) : identifiants de 11
// caractères, correspondance indicateur → élément de données (et combinaison de
// catégories) gardée dans l'identité de l'organisation (`structure.district`), et
// valeurs d'un mois en ensemble de données JSON et en CSV d'import.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/echec/resultat.h"

namespace natavia::activite {

// Un identifiant valide : une lettre puis 10 lettres ou chiffres ASCII ; sinon un
// Echec argument_invalide qui dit pourquoi.
Statut controlerIdentifiant(std::string_view texte);

struct ElementDistrict {
  std::string dataElement;
  std::string categoryOptionCombo;  // vide : combinaison par défaut du serveur
};

struct CorrespondanceDistrict {
  std::string orgUnit;
  std::string dataSet;
  std::map<std::string, ElementDistrict> elements;  // par code d'indicateur
};

struct ControleDistrict {
  CorrespondanceDistrict correspondance;  // identifiants rognés, codes inconnus et lignes vides écartés
  // {orgUnit?, dataSet?, elements: {code: {dataElement?, categoryOptionCombo?}}} ; vide : valide
  nlohmann::json erreurs = nlohmann::json::object();
  bool valide() const { return erreurs.empty(); }
};

// Lecture tolérante puis contrôle de chaque identifiant ; l'unité d'organisation et
// l'ensemble de données peuvent rester vides jusqu'au premier export.
ControleDistrict controlerDistrict(const nlohmann::json& district);
nlohmann::json districtEnJson(const CorrespondanceDistrict& c);

struct ValeurDistrict {
  std::string code;
  double valeur = 0;
};

struct ExportDistrict {
  std::string json;  // ensemble de données, indenté de deux espaces
  std::string csv;   // en-tête puis une valeur par ligne, CR LF
  std::size_t nombreValeurs = 0;
  std::vector<std::string> nonTransmis;  // codes sans élément de données, dans l'ordre donné
};

// Refuse (Echec argument_invalide) une correspondance invalide, sans unité
// d'organisation ou ensemble de données, ou sans aucun élément.
ExportDistrict exporterDistrict(const CorrespondanceDistrict& c, const std::string& periode,
                                const std::vector<ValeurDistrict>& valeurs);

}  // namespace natavia::activite
