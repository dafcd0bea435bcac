// Table des commandes du pont hôte. Les arguments sont décodés par nom et par
// type, puis le droit que la commande déclare est vérifié, avant l'exécution : un
// argument manquant ou mal typé, une commande inconnue ou un droit qui manque
// échouent sans aucun effet avec un texte français qui les nomme.
// Chaque échec porte un genre (core/echec/echec.h) sur lequel la page décide.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/echec/resultat.h"
#include "core/equipe/roles.h"

namespace natavia::hote {

using json = nlohmann::json;

struct Contexte;

enum class TypeArgument {
  Texte,       // chaîne UTF-8
  TexteOuNul,  // chaîne ou null
  Booleen,
  Entier16,  // entier non signé 0..65535
  Entier,    // entier (signé)
  Liste,     // tableau JSON
  Objet,     // objet JSON
  Valeur,    // n'importe quelle valeur JSON présente
};

struct ArgumentAttendu {
  const char* nom;
  TypeArgument type;
};

// Résultat d'une commande : une valeur JSON, ou un Echec dont le genre, le message
// français et la cause (pour le journal) vont à la page.
using Reponse = Resultat<json>;

// {"ok":true,"resultat":…} ou {"ok":false,"erreur":…,"genre":…[,"cause":…]}.
json enveloppe(const Reponse& reponse);

// Ce qu'une commande demande avant de s'exécuter : rien, le magasin ouvert, un compte
// connecté (actif), ou un compte connecté dont le rôle permet une action de core/equipe.
struct Droit {
  enum class Niveau { Libre, Magasin, Connecte };
  Niveau niveau;
  std::optional<equipe::Action> action;
};

inline constexpr Droit kLibre{Droit::Niveau::Libre, std::nullopt};
inline constexpr Droit kMagasinOuvert{Droit::Niveau::Magasin, std::nullopt};
inline constexpr Droit kConnecte{Droit::Niveau::Connecte, std::nullopt};
constexpr Droit connectePouvant(equipe::Action action) { return {Droit::Niveau::Connecte, action}; }

// Le compte de la session, pour une commande dont le droit demande un compte connecté ;
// vide pour les autres.
struct Utilisateur {
  std::string identifiant;
  std::string nomComplet;
  equipe::Droits droits;
};

// Le droit est vérifié avant l'appel : le magasin est ouvert dès que le droit le demande.
using Gestionnaire = Reponse (*)(Contexte& contexte, const json& arguments, const Utilisateur& utilisateur);

struct Commande {
  // Le droit est toujours écrit : une commande ajoutée ne peut pas l'oublier.
  Commande(const char* nom, std::vector<ArgumentAttendu> arguments, Droit droit, Gestionnaire executer,
           bool sansVerrou = false)
      : nom(nom), arguments(std::move(arguments)), droit(droit), executer(executer), sansVerrou(sansVerrou) {}

  const char* nom;
  std::vector<ArgumentAttendu> arguments;
  Droit droit;
  Gestionnaire executer;
  // Vrai pour les longues attentes réseau : la commande ne garde pas le verrou commun (le droit
  // est vérifié sous lui) et ne le reprend elle-même que pour la session et le magasin.
  bool sansVerrou;
};

const std::vector<Commande>& tableCommandes();

// Trouve la commande, vérifie ses arguments puis son droit, et l'exécute. Ne lève jamais.
Reponse executerCommande(Contexte& contexte, const std::string& nom, const json& arguments);

}  // namespace natavia::hote
