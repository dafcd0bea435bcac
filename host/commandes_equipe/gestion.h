// Outils communs des commandes d'équipe et du partage Wi-Fi.
#pragma once

#include <string>

#include "host/contexte.h"

namespace natavia::hote {

// L'adresse du serveur quand le partage est actif, sinon celle de la page.
std::string baseDesLiens(Contexte& contexte, const std::string& originePage);

// Ce qui a changé au magasin part vers le serveur avant que la commande réponde : une
// révocation ou une invitation y vaut dès que l'écran l'annonce.
void pousserChangements(Contexte& contexte);

}  // namespace natavia::hote
