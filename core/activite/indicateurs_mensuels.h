// Indicateurs d'activité d'un mois, comptés sur les fiches des cinq registres :
// chaque fiche compte dans le mois de sa date (visite, accouchement, contrôle,
// séance, opération). Les fiches d'exemple et de formation ne comptent jamais ; une
// opération de caisse annulée n'entre dans aucune somme. Chaque indicateur porte
// un code stable (celui de la correspondance du district) et sa définition.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/activite/periodes.h"

namespace natavia::activite {

// Ce qu'une fiche retenue ajoute.
enum class Mesure {
  fiches,   // 1
  bebes,    // 1, ou 2 quand le mode ou le sexe est « Jumeaux »
  montant,  // montant_mvt, hors opérations annulées
  solde,    // montant_mvt des entrées moins celui des sorties, hors annulées
};

// Condition supplémentaire sur la fiche.
enum class Condition { aucune, entree, sortie, nonAnnulee, annulee, poidsFaible, apgarBas, adhesion, suivi };

struct IndicateurMensuel {
  std::string code;  // "cpn.rang.cpn_1"
  std::string moduleId;
  std::string libelle;
  std::string definition;
  bool estMontant = false;
  Mesure mesure = Mesure::fiches;
  Condition condition = Condition::aucune;
  std::string champ;  // filtre : la valeur de ce champ vaut exactement `valeur` (vide : aucun)
  std::string valeur;
};

inline constexpr double kPoidsFaibleG = 2500;  // strictement en dessous
inline constexpr double kApgarBas = 7;         // strictement en dessous

// Dans l'ordre des modules, puis du rapport.
const std::vector<IndicateurMensuel>& indicateursMensuels();
const IndicateurMensuel* trouverIndicateurMensuel(const std::string& code);

// Clé de date d'un module ("date_cpn"…), et toutes les clés que lisent ses indicateurs :
// une page ou un magasin n'a qu'elles à transmettre.
const std::string& cleDateActivite(const std::string& moduleId);
std::vector<std::string> clesActivite(const std::string& moduleId);

// valeurs[i * periodes.size() + p] : indicateur i sur la période p. `tables` associe un
// id de module à ses fiches (liste d'objets ou table {cles, lignes}) ; un module absent
// compte zéro. Les périodes peuvent se chevaucher.
std::vector<double> calculerIndicateursMensuels(const nlohmann::json& tables, const std::vector<Periode>& periodes);

}  // namespace natavia::activite
