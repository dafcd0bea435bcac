// Comptes collaborateurs créés par le Propriétaire : contrôles du formulaire,
// compte neuf, bascule actif/révoqué et lignes du tableau des comptes.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/echec/echec.h"

namespace natavia::equipe {

inline constexpr const char* kMessageSaisieCollaborateur =
    "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 "
    "chiffres.";
inline constexpr const char* kMessageIdentifiantExistant = "Cet identifiant existe déjà sur cet appareil.";

struct SaisieCollaborateur {
  std::string nomComplet;
  std::string identifiant;
  std::string motDePasse;
  std::string pin;
  std::string role;
  std::string telephoneWhatsapp;
};

struct ControleCollaborateur {
  std::string message;                    // vide : accepté
  Genre genre = Genre::ArgumentInvalide;  // Conflit pour un identifiant déjà pris
  SaisieCollaborateur normalisee;         // nom et numéro rognés, identifiant rogné en minuscules
};

// Contrôles d'avant la dérivation, contre les comptes existants (casse ignorée,
// Propriétaire compris). Seuls gestionnaire, operateur et lecteur sont créés ici.
ControleCollaborateur controlerCollaborateur(const SaisieCollaborateur& saisie, const nlohmann::json& comptes);

// Compte complet (premier accès exigé), les empreintes déjà dérivées avec `sel`.
nlohmann::json compteCollaborateur(const SaisieCollaborateur& normalisee, const std::string& id, const std::string& sel,
                                   const std::string& empreintePin, const std::string& empreinteMotDePasse,
                                   const std::string& creeLe);

bool estProprietaire(const nlohmann::json& compte);

// Lignes du tableau des comptes : textes, badges et actions offertes.
nlohmann::json lignesComptes(const nlohmann::json& comptes);

}  // namespace natavia::equipe
