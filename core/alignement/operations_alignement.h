// Opérations du noyau sur l'alignement des tableaux et l'orientation des
// documents (branchées dans core/api/operations.cpp). `stocke` est la valeur
// lue dans les préférences (texte JSON, objet ou rien) ; `texte` la valeur à y écrire.
#pragma once

#include <nlohmann/json.hpp>

namespace natavia::alignement {

nlohmann::json opAlignementModule(const nlohmann::json& arguments);
nlohmann::json opModifierAlignement(const nlohmann::json& arguments);
nlohmann::json opMemoriserReglages(const nlohmann::json& arguments);
nlohmann::json opAlignementParDefaut(const nlohmann::json& arguments);
nlohmann::json opResoudreAlignement(const nlohmann::json& arguments);
nlohmann::json opMargesDensite(const nlohmann::json& arguments);
nlohmann::json opLireOrientations(const nlohmann::json& arguments);
nlohmann::json opMemoriserOrientation(const nlohmann::json& arguments);
nlohmann::json opReinitialiserOrientations(const nlohmann::json& arguments);
nlohmann::json opLibelleOrientation(const nlohmann::json& arguments);
nlohmann::json opBlocOrientations(const nlohmann::json& arguments);

}  // namespace natavia::alignement
