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

// Nouvel instantané au serveur quand le partage est actif ; un échec de lecture
// du magasin garde l'instantané précédent.
void pousserInstantane(Contexte& contexte);

}  // namespace natavia::hote
