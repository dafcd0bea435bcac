// Table des commandes du pont hôte. Les arguments sont décodés par nom et par
// type avant l'exécution : un argument manquant ou mal typé, ou une commande
// inconnue, échoue sans aucun effet avec un texte français qui les nomme.
// Chaque échec porte un genre (core/echec/echec.h) sur lequel la page décide.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/echec/resultat.h"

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

using Gestionnaire = Reponse (*)(Contexte& contexte, const json& arguments);

struct Commande {
  const char* nom;
  std::vector<ArgumentAttendu> arguments;
  Gestionnaire executer;
  // Vrai pour les longues attentes réseau : la commande ne prend pas le verrou commun et ne le
  // prend elle-même que pour la session et le magasin.
  bool sansVerrou = false;
};

const std::vector<Commande>& tableCommandes();

// Trouve la commande, vérifie ses arguments puis l'exécute. Ne lève jamais.
Reponse executerCommande(Contexte& contexte, const std::string& nom, const json& arguments);

}  // namespace natavia::hote
