// Contrôle d'un formulaire au moment d'enregistrer, et préparation des valeurs
// d'un formulaire neuf ou d'une fiche à modifier.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "core/modules/modules.h"
#include "core/modules/regles_auto.h"

namespace natavia::formulaire {

// Message par clé de champ, dans l'ordre des champs ; vide quand tout est bon.
// Obligatoire manquant, date invalide, entier ou montant négatif.
std::map<std::string, std::string> validerFormulaire(const modules::DefinitionModule& m, const nlohmann::json& valeurs);

// Valeurs d'un formulaire neuf : le brouillon, complété par les valeurs
// initiales de chaque champ manquant ou vide, champs calculés à jour.
nlohmann::json valeursNouveauFormulaire(const modules::DefinitionModule& m, const nlohmann::json& brouillon,
                                        const modules::Maintenant& maintenant);

// Valeurs d'une fiche à modifier : chaque champ (texte vide s'il manque) et son id.
nlohmann::json valeursModification(const modules::DefinitionModule& m, const nlohmann::json& fiche);

// Version de base d'une modification : version_enregistrement, 1 si absente.
long long versionDeBase(const nlohmann::json& fiche);

struct Saisie {
  nlohmann::json valeurs;  // valeurs du formulaire après la frappe, champs calculés à jour
  std::string texte;       // texte à remettre dans la zone de saisie
  std::string message;     // contrôle en direct d'une date ; vide sinon
};

// Une frappe dans un champ : date masquée et contrôlée, nombre analysé, autre texte tel quel.
Saisie saisirChamp(const modules::DefinitionModule& m, nlohmann::json valeurs, const std::string& cle,
                   const std::string& texte);

}  // namespace natavia::formulaire
