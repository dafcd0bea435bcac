// Montants en toutes lettres, en français, pour clore les documents de paiement.
#pragma once

#include <string>

namespace natavia::format {

// "zéro", "quatre-vingts", "un million mille"…
std::string nombreEnLettres(unsigned long long n);

// Nom de la monnaie d'après le texte de devise (majuscules, espaces retirés).
std::string nomDevise(const std::string& devise, bool pluriel);

// "Quarante-cinq mille francs CFA", "Moins cinq francs CFA".
std::string montantEnLettres(double valeur, const std::string& devise = "FCFA");

}  // namespace natavia::format
