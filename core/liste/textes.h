// Textes de la liste d'un module : recherche normalisée, en-tête, titres
// compacts des colonnes, statut court, couleur des pastilles, nom d'une fiche.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/modules/modules.h"

namespace natavia::liste {

// Sans diacritiques, en minuscules, rogné : "  Évolution " -> "evolution".
std::string normaliserRecherche(std::string_view texte);

// "<n> élément(s)", " (exemples)" quand toutes sont des exemples, " · Lecture seule".
std::string texteEntete(std::size_t nombre, bool tousExemples, bool lectureSeule);

// Titre court d'une colonne de la liste sur téléphone ("Réf.", "Date", "Montant"…).
std::string enteteCompact(const modules::DefinitionChamp& champ);

// Statut en un mot pour les pastilles étroites ("Grossesse", "Versé", "Payé"…).
std::string statutCourt(std::string_view statut);

// "vert", "orange", "rouge", "gris" ou "neutre".
std::string couleurStatut(std::string_view statut);

// Texte qui nomme une fiche dans les dialogues et les fiches détaillées.
// Avec une définition, les clés sont lues dans l'ordre de ses champs.
std::string libelleFiche(const nlohmann::json& fiche, const modules::DefinitionModule* m = nullptr);

// Même règle en deux temps, pour nommer des milliers de fiches aux mêmes clés : les clés
// essayées dans l'ordre, puis la première dont le texte (texteDuLibelle) n'est pas vide.
std::vector<std::string> clesDuLibelle(const std::vector<std::string>& clesDeLaFiche,
                                       const modules::DefinitionModule* m);
std::string texteDuLibelle(const nlohmann::json* valeur);  // rogné ; "" pour une valeur absente

}  // namespace natavia::liste
