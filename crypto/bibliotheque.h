// Mise en service unique de libgcrypt, à faire avant tout appel : chaque enveloppe
// de crypto/ la demande et rend une valeur vide si elle échoue.
#pragma once

namespace natavia::crypto {

// Vrai quand la bibliothèque installée est assez récente et initialisée.
// Sûr depuis plusieurs fils : l'initialisation n'a lieu qu'une fois.
bool bibliothequePrete();

}  // namespace natavia::crypto
