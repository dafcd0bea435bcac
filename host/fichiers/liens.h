// Liens externes : seules les adresses de la liste autorisée sont ouvertes.
#pragma once

#include <string>

#include "core/echec/resultat.h"

namespace natavia::hote {

bool estAdresseAutorisee(const std::string& adresse);

// Confie l'adresse au système, ou refuse une adresse hors de la liste autorisée.
Statut ouvrirAdresseExterne(const std::string& adresse);

}  // namespace natavia::hote
