// Écran du journal d'audit et son rapport A4 : ce que la page dessine des entrées chargées.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace natavia::audit {

using json = nlohmann::json;

// Entrées les plus récentes chargées par l'écran.
inline constexpr std::size_t kEntreesAffichees = 80;

// {titre, boutons, colonnes, lignes:[{horodatage, utilisateur, action, cible, empreinte,
// hash, infobulle}], documentsActifs}
json vueJournal(const json& entrees);

// OptionsDocument du rapport : entrées chargées, dernier message de vérification (vide :
// le nombre d'opérations), tête du journal, identité et date du jour "JJ/MM/AAAA" ;
// `orientation` : "portrait", sinon paysage (changée dans le visualiseur, jamais mémorisée).
json documentJournal(const json& entrees, const std::string& messageVerification, const json& tete,
                     const json& structure, const std::string& dateDocument, const std::string& orientation);

}  // namespace natavia::audit
