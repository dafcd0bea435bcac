// Fiches d'un module préparées pour la liste : texte de recherche, nom,
// contributions aux indicateurs et clés de tri calculés une fois au chargement,
// pour qu'une frappe dans la recherche ne relise pas dix mille fiches.
// Les fiches arrivent en liste d'objets, ou en table {cles, lignes} (une ligne
// de valeurs par fiche, dans l'ordre des clés), deux fois plus courte à lire.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/modules/modules.h"

namespace natavia::liste {

struct EtatVue {
  std::string recherche;
  std::string filtre = "TOUS";
  std::string colonneTri;  // vide : ordre de chargement
  std::string sens = "desc";
  bool operator==(const EtatVue& autre) const {
    return recherche == autre.recherche && filtre == autre.filtre && colonneTri == autre.colonneTri &&
           sens == autre.sens;
  }
};

class Registre {
 public:
  // Garde les fiches dont est_formation (absent : faux) vaut `formation`, les plus
  // récemment modifiées d'abord (modifie_le comparé en texte) : l'ordre chargé.
  Registre(const modules::DefinitionModule& m, const nlohmann::json& fiches, bool formation = false);

  const modules::DefinitionModule& module() const { return *module_; }
  std::size_t taille() const { return fiches_.size(); }

  // Filtre de statut, recherche puis tri stable : indices dans l'ordre chargé.
  std::vector<std::size_t> fichesMontrees(const EtatVue& etat) const;

  // Valeur d'un champ du module pour la fiche i ; null quand elle manque.
  const nlohmann::json& valeur(std::size_t i, const modules::DefinitionChamp& champ) const;
  const std::string& id(std::size_t i) const { return fiches_[i].id; }
  // Rang de la fiche dans les fiches reçues.
  std::size_t origine(std::size_t i) const { return fiches_[i].origine; }
  const std::string& libelle(std::size_t i) const { return fiches_[i].libelle; }
  bool estExemple(std::size_t i) const { return fiches_[i].exemple; }
  // Part de la fiche dans l'indicateur k (les indicateurs sont des sommes de fiches).
  double contribution(std::size_t i, std::size_t k) const { return fiches_[i].contributions[k]; }
  // Le plus long (en caractères) des textes affichés du champ dans toutes les fiches
  // chargées, calculé une fois : la largeur d'une colonne qui ne se coupe pas reste la
  // même quels que soient le filtre et la fenêtre.
  const std::string& plusLongTexte(const modules::DefinitionChamp& champ, const std::string& devise) const;

 private:
  struct Fiche {
    std::vector<nlohmann::json> valeurs;  // une par champ du module, dans l'ordre des champs
    std::string recherche;
    std::string statut;
    std::string id;
    std::string libelle;
    bool exemple = false;
    std::size_t origine = 0;
    std::vector<double> contributions;
  };
  struct CleTri {
    double nombre = 0;
    std::string primaire;  // texte sans accents ni casse
    std::string brut;
  };
  const std::vector<CleTri>& clesTri(const modules::DefinitionChamp& champ) const;

  const modules::DefinitionModule* module_;
  std::vector<Fiche> fiches_;
  mutable std::map<std::string, std::vector<CleTri>> clesParColonne_;
  mutable std::map<std::string, std::string> plusLongParColonne_;  // clé du champ, puis devise
};

}  // namespace natavia::liste
