// Présentation d'un champ de formulaire tirée de sa définition : libellé
// affiché, exemple grisé, aide, infobulle, largeur estimée du libellé et
// place possible sur une ligne de téléphone.
#pragma once

#include <string>
#include <vector>

#include "core/modules/modules.h"

namespace natavia::formulaire {

struct PresentationChamp {
  std::string cle;
  std::string libelleBase;     // sans parenthèse de devise, raccourci, majuscule initiale
  std::string libelle;         // libelleBase, plus " (<devise>)" pour un montant
  std::string libelleComplet;  // le libellé de la définition
  std::string placeholder;
  std::string aide;
  std::string infobulle;      // "<libellé complet> — <aide>"
  double largeurEstimee = 0;  // en em, libellé suivi de " *" si obligatoire
  bool demiColonne = false;
  bool tiersColonne = false;
};

PresentationChamp presenterChamp(const modules::DefinitionChamp& champ, const std::string& devise);

// Présentations de tous les champs ; deux libellés identiques (casse ignorée)
// reprennent chacun le libellé de leur définition, sans raccourci.
std::vector<PresentationChamp> presenterChamps(const std::vector<modules::DefinitionChamp>& champs,
                                               const std::string& devise);

// Libellé sans aucune parenthèse, fin inutile retirée, majuscule initiale
// ("Kilométrage" pour "Kilométrage (km)") : récapitulatifs partagés.
std::string libelleSansParentheses(const modules::DefinitionChamp& champ);

// Largeur estimée d'un texte en em, arrondie au centième.
double largeurTexte(const std::string& texte);

// Champ "texte" dont la valeur est courte (code, téléphone, heure, ville…).
bool estTexteCourt(const modules::DefinitionChamp& champ);

}  // namespace natavia::formulaire
