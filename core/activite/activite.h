// Activité de plusieurs mois en JSON, telle que l'hôte la calcule à côté du magasin
// ou qu'une page la calcule sur son instantané, puis relue par les graphiques, le
// rapport mensuel et l'export du district.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/activite/periodes.h"

namespace natavia::activite {

inline constexpr int kMoisMax = 36;

struct DemandeActivite {
  Mois fin;                 // dernier mois compté
  int nombreMois = 12;      // 1 à kMoisMax, en remontant depuis `fin`
  std::optional<int> jour;  // comparer du 1er à ce jour du mois `fin` à la même période un an plus tôt
};

// {fin: "AAAA-MM", nombreMois?, jour?} ; refuse (argument_invalide) un mois illisible ou hors bornes.
DemandeActivite lireDemandeActivite(const nlohmann::json& arguments);

// {mois: [{cle, libelle, court, periode, debut, fin}],
//  indicateurs: [{code, moduleId, rubrique, libelle, definition, estMontant, valeurs, enCours?, anDernier?}],
//  comparaison: null | {jour, enCours, anDernier}} (libellés des deux périodes comparées)
nlohmann::json activiteMensuelle(const nlohmann::json& tables, const DemandeActivite& demande);

// Relecture prudente d'une activité reçue : les indicateurs viennent du catalogue, leurs
// valeurs de l'activité (absentes ou illisibles : 0).
struct ActiviteLue {
  std::vector<Mois> mois;
  std::map<std::string, std::vector<double>> valeurs;            // par code, une par mois
  std::map<std::string, std::pair<double, double>> comparaison;  // par code : en cours, l'an dernier
  std::string libelleEnCours, libelleAnDernier;
  bool compare = false;

  double valeur(const std::string& code, std::size_t mois) const;
};
// Refuse (argument_invalide) une activité sans mois.
ActiviteLue lireActivite(const nlohmann::json& activite);

}  // namespace natavia::activite
