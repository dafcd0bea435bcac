// Table des commandes du pont hôte. Les arguments sont décodés par nom et par
// type avant l'exécution : un argument manquant ou mal typé, ou une commande
// inconnue, échoue sans aucun effet avec un texte français qui les nomme.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

// Résultat d'une commande : une valeur JSON ou un texte d'erreur français.
struct Reponse {
  bool ok = true;
  json resultat;
  std::string erreur;

  static Reponse succes(json valeur = nullptr) { return {true, std::move(valeur), {}}; }
  static Reponse echec(std::string message) { return {false, nullptr, std::move(message)}; }
  json enveloppe() const;  // {"ok":true,"resultat":…} ou {"ok":false,"erreur":…}
};

using Gestionnaire = Reponse (*)(Contexte& contexte, const json& arguments);

struct Commande {
  const char* nom;
  std::vector<ArgumentAttendu> arguments;
  Gestionnaire executer;
};

const std::vector<Commande>& tableCommandes();

// Trouve la commande, vérifie ses arguments puis l'exécute. Ne lève jamais.
Reponse executerCommande(Contexte& contexte, const std::string& nom, const json& arguments);

}  // namespace natavia::hote
