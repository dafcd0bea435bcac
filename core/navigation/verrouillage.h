// Écran de verrouillage de l'appareil principal : comptes proposés, saisie du PIN,
// ligne d'état et contrôles faits avant la dérivation (l'hôte les refait et dérive).
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/echec/echec.h"

namespace natavia::navigation {

inline constexpr const char* kRaisonVerrouillageManuel = "Session verrouillée manuellement.";
inline constexpr const char* kTitreVerrouillageSansRaison = "Session verrouillée — Déverrouillage local par PIN";
inline constexpr const char* kMessagePinIncorrect = "Code PIN incorrect. Veuillez réessayer.";
inline constexpr std::size_t kChiffresPin = 6;

struct CandidatDeverrouillage {
  std::string identifiant;
  std::string libelle;  // "<nom_complet> (<identifiant>)"
};

struct ChoixCompte {
  std::vector<CandidatDeverrouillage> candidats;  // actifs, Propriétaire d'abord
  bool liste = false;                             // plus d'un candidat : liste, sinon champ libre
  std::string identifiantInitial;
};

// Un compte est actif seulement si son membre "actif" vaut true.
bool estActif(const nlohmann::json& compte);

// Les comptes actifs, le Propriétaire d'abord, les autres dans l'ordre alphabétique
// de leur identifiant (sans égard aux accents ni à la casse). Sans compte actif, la
// valeur initiale est l'identifiant du premier compte.
ChoixCompte choixCompte(const nlohmann::json& comptes);

// Ne garde que les chiffres ASCII, six au plus : une lettre disparaît, un septième
// chiffre est ignoré.
std::string filtrerPin(std::string_view saisie);

std::string ligneEtatPin(bool verification, bool erreur, std::size_t chiffres);

struct ControleSaisie {
  std::string message;  // vide : la dérivation peut commencer
  nlohmann::json compte;
  Genre genre = Genre::ArgumentInvalide;  // genre du refus quand il y a un message
};

// Contrôles de l'écran avant toute dérivation : identifiant, format du PIN,
// compte connu (sans égard à la casse, révoqués compris), compte actif.
ControleSaisie controlerSaisie(const nlohmann::json& comptes, std::string_view identifiant, std::string_view pin);

}  // namespace natavia::navigation
