// Nom du magasin d'enregistrements, commun au magasin natif et au magasin
// d'entraînement d'un navigateur.
#pragma once

#include <string>

namespace natavia::fiches {

// "orvane_" puis l'identifiant du produit où tout caractère autre qu'une lettre
// ou un chiffre ASCII devient "_" ("com.orvane.natavia" → "orvane_com_orvane_natavia").
std::string nomMagasin(const std::string& identifiantPaquet);

}  // namespace natavia::fiches
