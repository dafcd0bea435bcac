// Accès au magasin et à l'utilisateur connecté pour les commandes de données.
#pragma once

#include <string>

#include "core/echec/resultat.h"
#include "core/equipe/roles.h"
#include "host/contexte.h"

namespace natavia::hote {

struct Utilisateur {
  std::string identifiant;
  std::string nomComplet;
  std::string role;
  equipe::Droits droits;
};

// Le magasin ouvert, ou le message à rendre.
Resultat<magasin::Magasin*> magasinOuvert(Contexte& contexte);

// Le compte de la session ouverte, toujours actif ; sinon "Session verrouillée : …".
Resultat<Utilisateur> utilisateurConnecte(Contexte& contexte);

}  // namespace natavia::hote
