// Nombres saisis et affichés : champ montant, lecture souple, saisie et
// affichage des champs "entier", "montant" et "decimal", format français.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/modules/modules.h"

namespace natavia::formulaire {

// Un montant s'affiche dans la devise : type "montant", ou clé d'un champ
// numérique qui parle d'argent (ni taux, ni durée, ni quantité).
bool estChampMontant(std::string_view cle, modules::TypeChamp type);

// Texte stocké à chaque frappe : nombre fini, ou texte vide.
nlohmann::json analyserSaisieNombre(std::string_view saisie, bool decimal);

// Texte montré dans la zone de saisie ; avec le focus, la valeur brute.
std::string texteSaisieNombre(const nlohmann::json& valeur, modules::TypeChamp type, bool focus);

// Format français : milliers séparés par des espaces, virgule décimale,
// au plus `decimales` chiffres après la virgule (zéros finaux retirés).
std::string formaterNombreFrancais(double valeur, int decimales);

// Le texte d'une valeur JSON, le même partout où il se montre (liste, recherche, CSV,
// documents, conflits) : texte tel quel, vide pour null, nombre sans groupement et
// entier sans ".0" (format::texteNombre), "true"/"false", le reste en JSON compact.
std::string valeurEnTexte(const nlohmann::json& valeur);

}  // namespace natavia::formulaire
