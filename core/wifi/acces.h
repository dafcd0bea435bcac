// Réponses de l'API Wi-Fi qui lisent ou changent l'état : informations, sel,
// jonction par code d'invitation, connexion (premier accès compris), contrôle des
// sessions, instantané, déconnexion. L'appelant tient le verrou et fournit l'heure
// et, pour la connexion, un jeton tiré de la source aléatoire du système.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "core/wifi/etat_serveur.h"

namespace natavia::wifi {

struct ReponseApi {
  int statut = 200;
  json corps;
  bool sauverEtat = false;  // le fichier d'état est à réécrire
};

ReponseApi refus(int statut, const std::string& message);

// Jeton d'un en-tête Authorization "Bearer …" ou "bearer …" ; vide sinon.
std::string jetonPorteur(const std::string& authorization);

// Valeur d'une clé de la chaîne de requête, décodée (%XX, "+" en blanc) ; vide si absente.
std::string valeurRequete(const std::string& requete, const std::string& cle);

ReponseApi informations(const EtatServeur& etat);
ReponseApi selDuCompte(const EtatServeur& etat, const std::string& requete);
// `operation` : identifiant neuf (tiré au hasard) du changement d'invitation que la
// jonction ou la connexion met en file pour l'appareil principal.
ReponseApi rejoindre(EtatServeur& etat, const json& corps, std::int64_t maintenantMs, const std::string& operation);
// Identifiant (rogné, minuscules) visé par une connexion, pour limiter les essais.
std::string identifiantDeConnexion(const json& corps);
ReponseApi connecter(EtatServeur& etat, const json& corps, const std::string& nouveauJeton, std::int64_t maintenantMs,
                     const std::string& operation);

// Le compte de la session, ou le message du refus (401).
std::variant<json, std::string> controlerSession(EtatServeur& etat, const std::string& jeton,
                                                 std::int64_t maintenantMs);

ReponseApi deconnecter(EtatServeur& etat, const std::string& jeton);

json vuePubliqueCompte(const json& compte);

}  // namespace natavia::wifi
