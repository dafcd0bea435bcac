// Fiches d'un module préparées pour la liste : texte de recherche, nom,
// contributions aux indicateurs et clés de tri calculés une fois au chargement,
// pour qu'une frappe dans la recherche ne relise pas dix mille fiches.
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
  Registre(const modules::DefinitionModule& m, const nlohmann::json& fiches);

  const modules::DefinitionModule& module() const { return *module_; }
  std::size_t taille() const { return fiches_.size(); }

  // Filtre de statut, recherche puis tri stable : indices dans l'ordre chargé.
  std::vector<std::size_t> fichesMontrees(const EtatVue& etat) const;

  const nlohmann::json& valeurs(std::size_t i) const { return fiches_[i].valeurs; }
  const std::string& id(std::size_t i) const { return fiches_[i].id; }
  const std::string& libelle(std::size_t i) const { return fiches_[i].libelle; }
  bool estExemple(std::size_t i) const { return fiches_[i].exemple; }
  // Part de la fiche dans l'indicateur k (les indicateurs sont des sommes de fiches).
  double contribution(std::size_t i, std::size_t k) const { return fiches_[i].contributions[k]; }

 private:
  struct Fiche {
    nlohmann::json valeurs;  // champs du module seulement
    std::string recherche;
    std::string statut;
    std::string id;
    std::string libelle;
    bool exemple = false;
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
};

}  // namespace natavia::liste
