// Point d'entrée unique du noyau : appel(operation, json) -> json.
// Chaque opération est une fonction pure de son argument JSON, sauf celles des listes
// préparées (preparer_liste, poser_dans_liste, vue_liste, ids_liste, liberer_liste :
// core/liste/listes_preparees.h), qui gardent le registre de la page. Le résultat est
// toujours une enveloppe {"ok":true,"resultat":…} ou {"ok":false,"erreur":"…","genre":"…"}
// (genres dans core/echec/echec.h) : aucune exception ne traverse cette frontière.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace natavia::noyau {

using json = nlohmann::json;

json appel(const std::string& operation, const json& arguments);

// Texte JSON vers texte JSON, pour l'export WebAssembly et la ligne de commande ;
// le texte des arguments est lu sur place, sans copie.
std::string appelTexte(const std::string& operation, std::string_view argumentsJson);

}  // namespace natavia::noyau
