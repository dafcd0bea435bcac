// Outils communs des commandes d'équipe et du partage Wi-Fi.
#pragma once

#include <string>

#include "core/echec/resultat.h"
#include "host/contexte.h"

namespace natavia::hote {

struct GestionEquipe {
  magasin::Magasin* magasin;
  std::string auteur;  // identifiant du compte connecté
};

// Le magasin et l'auteur quand le compte connecté gère l'équipe ; sinon le refus.
Resultat<GestionEquipe> gestionnaireEquipe(Contexte& contexte);

// L'adresse du serveur quand le partage est actif, sinon celle de la page.
std::string baseDesLiens(Contexte& contexte, const std::string& originePage);

// Ce qui a changé au magasin part vers le serveur avant que la commande réponde : une
// révocation ou une invitation y vaut dès que l'écran l'annonce.
void pousserChangements(Contexte& contexte);

}  // namespace natavia::hote
