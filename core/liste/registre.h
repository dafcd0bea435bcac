// Fiches d'un module préparées pour la liste : texte de recherche, nom,
// contributions aux indicateurs et clés de tri calculés une fois par fiche, pour
// qu'une frappe dans la recherche ne relise pas cinquante mille fiches.
// Le registre se tient à jour fiche par fiche (poser, retirer) : un enregistrement
// ne refait ni le chargement ni les tris déjà calculés.
// Les fiches arrivent en liste d'objets, ou en table {cles, lignes} (une ligne
// de valeurs par fiche, dans l'ordre des clés), deux fois plus courte à lire.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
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

// Les fiches sont désignées par leur place dans le registre, stable tant que la
// fiche y reste (une place libérée resert à une fiche posée plus tard).
class Registre {
 public:
  // Fiches dont est_formation (absent : faux) vaut `formation` ; ordre chargé : les plus
  // récemment modifiées d'abord (modifie_le comparé en texte), puis dans l'ordre d'arrivée.
  explicit Registre(const modules::DefinitionModule& m, bool formation = false);
  Registre(const modules::DefinitionModule& m, const nlohmann::json& fiches, bool formation = false);

  // Chaque fiche reçue remplace celle du même id ou s'ajoute ; une fiche de l'autre mode
  // (formation) retire celle du même id. Une fiche sans id est ignorée.
  void poser(const nlohmann::json& fiches);
  void retirer(const std::string& id);

  const modules::DefinitionModule& module() const { return *module_; }
  std::size_t taille() const { return parId_.size(); }

  // Filtre de statut, recherche puis tri stable (ordre chargé à clés égales) : places des
  // fiches montrées. Le résultat reste valable jusqu'au prochain appel ou changement.
  const std::vector<std::size_t>& fichesMontrees(const EtatVue& etat) const;
  std::vector<std::string> idsMontres(const EtatVue& etat) const;

  // Valeur d'un champ de colonne (large ou compacte) ou du tri par défaut pour la fiche i ;
  // null quand elle manque, ou pour un autre champ.
  const nlohmann::json& valeur(std::size_t i, const modules::DefinitionChamp& champ) const;
  const std::string& id(std::size_t i) const { return fiches_[i].id; }
  const std::string& libelle(std::size_t i) const { return fiches_[i].libelle; }
  bool estExemple(std::size_t i) const { return fiches_[i].exemple; }
  // Part de la fiche dans l'indicateur k (les indicateurs sont des sommes de fiches).
  double contribution(std::size_t i, std::size_t k) const { return fiches_[i].contributions[k]; }
  // Le plus long (en caractères) des textes affichés du champ dans toutes les fiches,
  // tenu à jour : la largeur d'une colonne qui ne se coupe pas reste la même quels que
  // soient le filtre et la fenêtre.
  const std::string& plusLongTexte(const modules::DefinitionChamp& champ, const std::string& devise) const;

 private:
  struct Fiche {
    std::vector<nlohmann::json> valeurs;  // une par champ gardé (rangValeur_)
    std::string recherche;
    std::string statut;
    std::string id;
    std::string libelle;
    std::string modifieLe;
    std::uint64_t arrivee = 0;  // départage les fiches modifiées au même instant
    bool exemple = false;
    std::vector<double> contributions;
  };
  struct CleTri {
    double nombre = 0;
    std::string primaire;  // texte sans accents ni casse
    std::string brut;
  };
  struct Tri {
    std::string cle;
    bool descendant = false;
    bool operator<(const Tri& autre) const { return std::tie(cle, descendant) < std::tie(autre.cle, autre.descendant); }
  };
  struct Permutation {
    bool nombre = false;  // comparé en nombres (montants, entiers, décimaux), sinon en texte
    std::vector<std::size_t> places;
  };
  struct PlusLong {
    std::string texte;
    std::size_t longueur = 0;
    std::size_t place = 0;
  };

  // Ordre chargé : vrai quand la fiche a vient avant la fiche b.
  bool avantDansChargement(std::size_t a, std::size_t b) const;
  // Ordre d'un tri (clés de la colonne, comparées en nombres ou en texte), puis ordre chargé.
  bool avantDansTri(const std::vector<CleTri>& cles, bool nombre, bool descendant, std::size_t a, std::size_t b) const;
  CleTri cleTri(const modules::DefinitionChamp& champ, std::size_t i) const;
  const std::vector<CleTri>& clesTri(const modules::DefinitionChamp& champ) const;
  const std::vector<std::size_t>& triees(const Tri& tri, const modules::DefinitionChamp& champ) const;

  // faire(ordre, avant) pour l'ordre chargé et chaque tri gardé, avec la comparaison de cet ordre.
  template <typename Faire>
  void pourChaqueOrdre(Faire&& faire);
  // Sort la fiche de l'ordre chargé et des tris (avant que ses clés ne changent), ou y entre.
  void sortirDesOrdres(std::size_t place);
  void entrerDansLesOrdres(std::size_t place);
  std::size_t placeLibre();
  void liberer(std::size_t place);
  void oublierVue() const { vue_.reset(); }
  const std::vector<std::size_t>& chargement() const;

  const modules::DefinitionModule* module_;
  bool formation_;
  // Rang de la valeur gardée de chaque champ du module, -1 pour un champ qu'aucune colonne ne
  // montre ni ne trie : un grand registre ne garde que ce que la liste dessine.
  std::vector<int> rangValeur_;
  std::vector<const modules::DefinitionChamp*> champsGardes_;
  std::vector<Fiche> fiches_;
  std::vector<std::size_t> libres_;
  std::unordered_map<std::string, std::size_t> parId_;
  // Places vivantes dans l'ordre chargé ; après une pose en bloc, triées à la lecture suivante.
  mutable std::vector<std::size_t> chargement_;
  mutable bool chargementATrier_ = false;
  std::uint64_t arrivees_ = 0;
  mutable std::map<std::string, std::vector<CleTri>> clesParColonne_;  // par place
  mutable std::map<Tri, Permutation> triees_;
  mutable std::map<std::string, PlusLong> plusLongParColonne_;  // clé du champ, puis devise
  mutable std::optional<std::pair<EtatVue, std::vector<std::size_t>>> vue_;
};

}  // namespace natavia::liste
