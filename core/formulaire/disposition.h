// Disposition des champs d'un formulaire : lignes à pourcentages sur écran
// large, colonnes pleine / demie / tiers sur téléphone.
#pragma once

#include <string>
#include <vector>

#include "core/modules/modules.h"

namespace natavia::formulaire {

struct ProfilLargeur {
  std::string nom;  // pleine_largeur, etendu, genereux, modere, compact
  int poids = 0;    // 100, 40, 30, 20, 10
};

ProfilLargeur profilLargeur(const modules::DefinitionChamp& champ);

struct PlaceLarge {
  std::string cle;
  std::string profil;
  int poids = 0;
  int ligne = 0;        // rang de la ligne, à partir de 0
  int pourcentage = 0;  // part de la largeur de la ligne
};

// Une entrée par champ, dans l'ordre des champs.
std::vector<PlaceLarge> dispositionLarge(const std::vector<modules::DefinitionChamp>& champs);

// Pourcentages d'une ligne à partir des poids de ses champs.
std::vector<int> pourcentagesDeLigne(const std::vector<int>& poids);

// "full", "half" ou "third" par champ, dans l'ordre des champs.
std::vector<std::string> dispositionTelephone(const std::vector<modules::DefinitionChamp>& champs,
                                              const std::string& devise);

}  // namespace natavia::formulaire
