// Les cinq définitions de modules : données constantes lues par les écrans,
// le formulaire, les documents, le CSV et le schéma du magasin.
// Les règles (auto, calcule, indicateurs) sont décrites comme des données ;
// leur calcul vit dans ce dossier (calculs.h, indicateurs.h, regles_auto.h).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace natavia::modules {

// Valeur initiale d'un champ dans une nouvelle fiche.
struct RegleAuto {
  enum class Genre { code, aujourdhui };
  Genre genre = Genre::aujourdhui;
  std::string prefixe;  // préfixe du code ("CON", "REG"…), vide pour aujourdhui
};

// Formule d'un champ "calcule", désignée par son nom et ses opérandes.
struct FormuleCalcul {
  std::string nom;                  // "ecart_positif" : max(0, a − b)
  std::vector<std::string> champs;  // opérandes, dans l'ordre
};

// Types de champ ; entre guillemets, le nom transmis à la page et lu dans les arguments.
enum class TypeChamp {
  Texte,      // "texte"
  TexteLong,  // "textarea"
  Date,       // "date" : JJ/MM/AAAA à l'écran, ISO en base
  Choix,      // "select" : une des options
  Statut,     // "statut" : une des options, montrée en pastille
  Entier,     // "entier"
  Decimal,    // "decimal"
  Montant,    // "montant" : entier dans la devise
  Calcule,    // "calcule" : lecture seule, formule nommée
};

const char* nomTypeChamp(TypeChamp type);
// Un nom inconnu (venu d'une page) se lit comme un texte, le type le moins contraint.
TypeChamp typeChampNomme(std::string_view nom);

struct DefinitionChamp {
  std::string cle;
  std::string libelle;
  TypeChamp type = TypeChamp::Texte;
  bool obligatoire = false;
  bool court = false;
  std::optional<RegleAuto> regleAuto;  // clé "auto" en JSON
  std::vector<std::string> options;
  std::optional<FormuleCalcul> calcule;
};

// Formule d'un indicateur : une agrégation sur les fiches retenues par un filtre.
struct FormuleIndicateur {
  enum class Genre { somme, solde, nombre };  // solde = somme des entrées − somme des sorties
  enum class Mouvement { tous, entrees, sorties };
  Genre genre = Genre::nombre;
  std::string champ;         // champ additionné (somme, solde)
  bool nonAnnulees = false;  // ignorer les fiches dont le statut est "Annulée"
  std::string statut;        // ne garder que ce statut exact (vide : tous)
  Mouvement mouvement = Mouvement::tous;
};

struct DefinitionIndicateur {
  std::string libelle;
  bool estMontant = false;
  FormuleIndicateur formule;
  std::string unite;  // vide : aucune
};

struct DefinitionDocument {
  std::string id;
  std::string nom;
  std::string format;
  bool signable = false;
};

struct TriDefaut {
  std::string colonne;
  std::string sens;  // "asc" ou "desc"
};

struct DefinitionModule {
  std::string id;
  std::string nom;
  std::string nomCourt;
  std::string icone;
  std::string table;
  std::string objetCentral;
  std::vector<DefinitionChamp> champs;
  std::vector<std::string> colonnes;
  TriDefaut triDefaut;
  std::vector<DefinitionIndicateur> indicateurs;
  std::vector<DefinitionDocument> documents;
  nlohmann::json parametres = nlohmann::json::array();
  nlohmann::json exemples = nlohmann::json::array();  // cartes de champs, dans l'ordre
};

// module1 … module5, dans l'ordre de la navigation et des tables.
const std::vector<DefinitionModule>& definitionsModules();
const DefinitionModule* trouverModuleParId(const std::string& id);  // nullptr si inconnu
const DefinitionModule* trouverModuleParTable(const std::string& table);
const DefinitionChamp* trouverChamp(const DefinitionModule& m, const std::string& cle);

nlohmann::json exemplesDuModule(const DefinitionModule& m);

// Rend la fiche avec chaque champ "calcule" (re)calculé, dans l'ordre des champs.
nlohmann::json calculerChampsCalcules(const DefinitionModule& m, nlohmann::json fiche);

// Index de la table : "cree_le", "est_exemple", "est_formation" puis les quatre
// premières colonnes ; noms vides écartés, un doublon gardé à sa première place.
std::vector<std::string> indexDeTable(const DefinitionModule& m);

nlohmann::json definitionEnJson(const DefinitionModule& m);
nlohmann::json definitionsEnJson();

}  // namespace natavia::modules
