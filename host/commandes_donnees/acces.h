// Accès au magasin et à l'utilisateur connecté pour les commandes de données.
#pragma once

#include <string>

#include "core/echec/resultat.h"
#include "core/equipe/roles.h"
#include "host/contexte.h"

namespace natavia::hote {

inline constexpr const char* kRefusEcriture = "Rôle Lecteur : enregistrement refusé (lecture seule).";
inline constexpr const char* kRefusSuppression = "Votre rôle ne permet pas la suppression d'enregistrements.";
inline constexpr const char* kRefusAudit = "Votre rôle ne permet pas de consulter le journal d'audit.";

struct Utilisateur {
  std::string identifiant;
  std::string role;
  equipe::Droits droits;
};

// Le magasin ouvert, ou le message à rendre.
Resultat<magasin::Magasin*> magasinOuvert(Contexte& contexte);

// Le compte de la session ouverte, toujours actif ; sinon "Session verrouillée : …".
Resultat<Utilisateur> utilisateurConnecte(Contexte& contexte);

}  // namespace natavia::hote
