// Lecture tolérante d'une valeur de fiche comme nombre, et écriture inverse.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace natavia::format {

// Un nombre JSON, ou un texte qui n'est qu'un nombre décimal (espaces autour
// admis) ; tout le reste (vide, absent, texte libre, booléen, non fini) vaut 0.
double lireNombre(const nlohmann::json& valeur);

// Entier JSON quand la valeur est entière, sinon nombre à virgule :
// les fiches gardent "5000" et non "5000.0".
nlohmann::json nombreEnJson(double valeur);

// Écriture brute d'un nombre, sans séparateur : "3", "2.5", "-18000".
std::string texteNombre(double valeur);

}  // namespace natavia::format
