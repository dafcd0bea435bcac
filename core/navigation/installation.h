// Formulaire d'initialisation de l'appareil maître : valeurs de départ, brouillon
// (jamais le PIN) et contrôles de l'envoi qui construisent l'identité de l'organisation.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace natavia::navigation {

inline constexpr const char* kCleBrouillonInstallation = "orvane-assistant-draft-v1";

// {etape, identifiant, paysCode, nomOrganisme, villeSignature, signataireNom, signataireFonction}
nlohmann::json valeursInitialesInstallation();

// Valeurs initiales recouvertes par chaque champ du brouillon qui a le bon type
// (etape 1 ou 2, les autres des textes) ; un brouillon illisible ne change rien.
nlohmann::json lireBrouillonInstallation(const std::string& texte);

// Texte du brouillon à enregistrer : les sept champs seulement.
std::string brouillonInstallation(const nlohmann::json& valeurs);

struct Installation {
  std::string erreur;  // vide : saisie acceptée
  std::string identifiant;
  nlohmann::json structure;
};

// Identifiant non vide une fois rogné, PIN de six chiffres exactement, puis l'identité
// de l'organisation avec ses valeurs de repli.
Installation validerInstallation(const nlohmann::json& saisie);

}  // namespace natavia::navigation
