// Serveur HTTP/1.1 : un fil qui accepte, un fil par connexion, une requête par
// connexion (Connection: close). Sert le mode navigateur et le partage Wi-Fi.
//
// Ordre de lecture d'une requête : l'en-tête entier (borné en taille et en temps),
// puis la décision des routes sur l'en-tête seul (Host, jeton, route, longueur
// annoncée), et seulement ensuite le corps, plafonné par route.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "lan/http/message.h"
#include "lan/http/socket.h"

namespace natavia::lan {

struct LimitesHttp {
  std::size_t tailleMaxEntete = 65535;
  std::size_t connexionsMax = 256;  // au-delà, la connexion est fermée aussitôt
  // Par adresse de client, pour qu'un seul n'affame pas les autres. Le mode navigateur
  // n'a qu'un client (127.0.0.1) : le partage Wi-Fi le règle bien plus bas.
  std::size_t connexionsParClientMax = 256;
  std::chrono::milliseconds delaiEntete{5000};     // pour recevoir l'en-tête entier
  std::chrono::milliseconds delaiRequete{30000};   // pour recevoir la requête entière
  std::chrono::milliseconds delaiEcriture{30000};  // pour envoyer la réponse entière
  std::chrono::milliseconds inactiviteMax{5000};   // sans aucun octet reçu ou envoyé
  std::chrono::milliseconds delaiArret{2000};      // pour finir les requêtes en cours à l'arrêt
};

// Décision prise sur l'en-tête, avant de lire le moindre octet du corps.
struct Admission {
  std::optional<ReponseHttp> refus;  // répondu tel quel, le corps n'est pas lu
  std::size_t corpsMax = 0;          // Content-Length au-delà : 413

  static Admission accepter(std::size_t corpsMax) { return {std::nullopt, corpsMax}; }
  static Admission refuser(ReponseHttp reponse) { return {std::move(reponse), 0}; }
};

struct Routes {
  std::function<Admission(const RequeteHttp& entete)> admettre;
  std::function<ReponseHttp(const RequeteHttp& requete)> traiter;
};

class ServeurHttp {
 public:
  // Écoute sur adresse:port (port 0 : choisi par le système). Renvoie le serveur
  // démarré ou le texte d'erreur du système.
  static std::variant<std::unique_ptr<ServeurHttp>, std::string> demarrer(const std::string& adresse,
                                                                          std::uint16_t port, Routes routes,
                                                                          LimitesHttp limites = {});
  ~ServeurHttp();
  ServeurHttp(const ServeurHttp&) = delete;
  ServeurHttp& operator=(const ServeurHttp&) = delete;

  std::uint16_t port() const { return port_; }
  // Cesse d'accepter et ferme aussitôt les connexions qui n'ont encore rien envoyé ;
  // les requêtes commencées ont `delaiArret` pour finir, puis sont interrompues.
  void arreter();

  struct Etat;  // partagé avec les fils de connexion, qui peuvent lui survivre

 private:
  ServeurHttp(reseau::Ecoute ecoute, std::shared_ptr<Etat> etat);
  void accepter();
  void rejoindreFinis();

  reseau::Socket ecoute_;
  std::uint16_t port_;
  std::shared_ptr<Etat> etat_;
  std::thread filAccepteur_;
  // Fils de connexion, rejoints quand ils finissent ; lus par le fil qui accepte, puis à l'arrêt.
  std::map<std::thread::id, std::thread> filsConnexion_;
};

}  // namespace natavia::lan
