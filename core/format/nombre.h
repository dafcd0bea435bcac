// Lecture tolérante d'une valeur de fiche comme nombre, et écriture inverse.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace natavia::format {

// La lecture d'un nombre dans une valeur de fiche, la même pour une cellule, une
// ligne de totaux, un indicateur et un calcul : un nombre JSON, ou un texte décimal
// dont les espaces (simples, insécables, fines insécables) sont retirés et la
// première virgule lue comme point ("25 000", "5 000,5"). Rien pour le reste
// (vide, absent, texte libre, booléen, non fini).
std::optional<double> lireNombreSouple(const nlohmann::json& valeur);
// Même lecture ; 0 quand la valeur n'est pas un nombre.
double lireNombre(const nlohmann::json& valeur);

// Écriture décimale stricte : signe, chiffres, point, exposant ("inf", "nan" et
// l'hexadécimal refusés) ; rien si le texte n'est pas exactement un nombre fini.
std::optional<double> lireDecimal(std::string_view texte);

// Espaces simples, insécables et fines insécables retirés, première virgule en point.
std::string sansEspacesVirgulePoint(std::string_view texte);

// Entier JSON quand la valeur est entière, sinon nombre à virgule :
// les fiches gardent "5000" et non "5000.0".
nlohmann::json nombreEnJson(double valeur);

// Écriture brute d'un nombre, sans séparateur : "3", "2.5", "-18000".
std::string texteNombre(double valeur);

}  // namespace natavia::format
