// Liens externes : seules les adresses de la liste autorisée sont ouvertes.
#pragma once

#include <optional>
#include <string>

namespace natavia::hote {

bool estAdresseAutorisee(const std::string& adresse);

// nullopt si l'adresse a été confiée au système, sinon le texte d'erreur.
std::optional<std::string> ouvrirAdresseExterne(const std::string& adresse);

}  // namespace natavia::hote
