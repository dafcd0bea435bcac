// Requêtes et réponses HTTP/1.1 : lecture stricte de l'en-tête d'une requête et
// écriture d'une réponse. Fonctions pures, sans socket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace natavia::lan {

struct RequeteHttp {
  std::string methode;                         // en capitales
  std::string chemin;                          // décodé des %XX, UTF-8 invalide remplacé par U+FFFD
  std::string requete;                         // texte après "?", brut
  std::map<std::string, std::string> entetes;  // noms en minuscules
  std::size_t longueurCorps = 0;               // Content-Length
  std::string corps;
  std::string adresseDistante;
  std::uint16_t portLocal = 0;  // port du serveur qui a reçu la requête

  std::string entete(const std::string& nomMinuscule) const;
};

struct ReponseHttp {
  int statut = 200;
  std::string typeContenu = "text/plain; charset=utf-8";
  std::string corps;
  std::vector<std::pair<std::string, std::string>> entetes;
};

// Lit l'en-tête (ligne de requête et champs, sans la ligne vide finale). Renvoie 0,
// ou le statut du refus : 400 (mal formé, Content-Length non décimal, doublon d'un
// champ qui décide de l'accès ou de la longueur), 501 (Transfer-Encoding).
int analyserEntete(std::string_view entete, RequeteHttp& requete);

// En-tête de la réponse, avec la longueur réelle du corps (aussi pour HEAD, qui ne l'envoie pas).
std::string serialiserEntete(const ReponseHttp& reponse);

ReponseHttp reponseTexte(int statut, std::string corps);
std::string texteStatut(int statut);

}  // namespace natavia::lan
