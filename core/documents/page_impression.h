// Page d'impression d'un document A4 : une page HTML autonome (UTF-8, français)
// avec sa feuille de style d'impression, imprimée par la fonction d'impression
// de la vue web. Tout texte venu des données y est échappé.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace natavia::documents {

// & < > " ' deviennent des entités : une valeur ne peut ni ouvrir une balise ni sortir d'un attribut.
std::string echapperHtml(std::string_view texte);

std::string construirePageImpression(const nlohmann::json& options);

}  // namespace natavia::documents
