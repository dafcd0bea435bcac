// Comptes de l'appareil principal : décision de démarrage, création du compte
// Propriétaire, déverrouillage par PIN et verrouillage.
//
// Le sel et les empreintes ne quittent jamais le processus natif : tout compte
// rendu à l'interface passe par vuePublique().
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "store/comptes/session.h"
#include "store/magasin.h"

namespace natavia::comptes {

using json = nlohmann::json;
using magasin::Magasin;

json vuePublique(const json& compte);
json vuesPubliques(const json& comptes);

struct EtatSession {
  json comptes = json::array();  // comptes complets, dans l'ordre de lecture
  std::optional<json> compteCourant;
  bool verrouille = false;
  std::string raison;
};

// Aucun compte : pas de compte courant (création du Propriétaire). Une session
// qui désigne un compte actif : ouvert sans PIN. Sinon le premier compte lu,
// verrouillé avec la raison du démarrage : un rechargement après un verrouillage
// repart du démarrage, la raison du verrouillage n'est montrée que sur le moment.
EtatSession deciderDemarrage(const json& comptes, const std::optional<std::string>& idSession);
Resultat<EtatSession> etatSession(Magasin& magasin, const Session& session);

// Le compte de la session ouverte s'il est toujours actif ; vide sinon.
Resultat<std::optional<json>> compteConnecte(Magasin& magasin, const Session& session);

// Contrôles et messages du formulaire d'initialisation, puis compte, identité,
// entrée INITIALISATION en une seule transaction, et ouverture de la session.
// Refusée dès qu'un compte existe.
Resultat<json> creerProprietaire(Magasin& magasin, Session& session, const std::string& identifiant,
                                 const std::string& pin, const json& structure);

// Vérification dans l'ordre de l'écran de verrouillage ; ouvre la session et rend
// la vue publique du compte.
Resultat<json> verifierPin(const json& comptes, const std::string& identifiant, const std::string& pin);
Resultat<json> deverrouiller(Magasin& magasin, Session& session, const std::string& identifiant,
                             const std::string& pin);

}  // namespace natavia::comptes
