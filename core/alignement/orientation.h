// Orientation mémorisée de chaque genre de document A4 (fiche, liste, fiche
// vierge, contrat) et la dernière choisie ; préférence de l'appareil.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace natavia::alignement {

inline constexpr const char* kClePreferenceOrientation = "orvane-doc-orientation-v1";

bool estGenreDocument(const std::string& genre);      // fiche, liste, vierge, contrat, derniere
bool estOrientation(const std::string& orientation);  // portrait ou landscape

// landscape pour liste et vierge, portrait sinon.
std::string orientationRecommandee(const std::string& genre);
std::string libelleOrientation(const std::string& orientation);

// Les cinq membres ; derniere vaut portrait.
nlohmann::json reinitialiserOrientations();

// Valeur stockée (texte JSON ou objet) lue membre par membre, recommandations
// pour tout membre absent ou invalide.
nlohmann::json lireOrientations(const nlohmann::json& stocke);

// Le genre et derniere prennent l'orientation choisie.
nlohmann::json memoriserOrientation(const nlohmann::json& stocke, const std::string& genre,
                                    const std::string& orientation);

// Bloc des orientations par défaut de l'écran des paramètres, lues dans la table des
// préférences : {cle, titre, texte, lignes:[{genre, libelle, orientation}], retablir, messageRetablies}.
nlohmann::json blocOrientations(const nlohmann::json& preferences);

// "Orientation des fiches individuelles enregistrée : Portrait." ; vide hors fiche, liste, vierge.
std::string messageOrientationEnregistree(const std::string& genre, const std::string& orientation);

}  // namespace natavia::alignement
