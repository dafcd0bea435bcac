// Valeurs initiales d'une nouvelle fiche. L'instant est fourni par l'appelant :
// le noyau n'a pas d'horloge.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/modules/modules.h"

namespace natavia::modules {

struct Maintenant {
  long long ms = 0;  // millisecondes depuis 1970
  int annee = 1970;  // date locale du poste
  int mois = 1;
  int jour = 1;
};

// {"ms", "annee", "mois", "jour"} ; absent ou incohérent : rien.
std::optional<Maintenant> maintenantDepuisJson(const nlohmann::json& j);

// "JJ/MM/AAAA" de la date locale.
std::string dateDuJour(const Maintenant& maintenant);

// Code : préfixe, année sur quatre chiffres, quatre derniers chiffres des
// millisecondes ("CON-2026-4821"). Aujourd'hui : dateDuJour.
std::string valeurAuto(const RegleAuto& regle, const Maintenant& maintenant);

// Règle auto, sinon aujourd'hui pour une date, sinon la première option d'un
// choix, sinon texte vide.
nlohmann::json valeurInitiale(const DefinitionChamp& champ, const Maintenant& maintenant);

nlohmann::json nouvelleFiche(const DefinitionModule& m, const Maintenant& maintenant);

}  // namespace natavia::modules
