// Serveur HTTP/1.1 minimal : un fil qui accepte, un fil par connexion, une requête
// par connexion (Connection: close). Sert le mode navigateur et le partage Wi-Fi.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace natavia::lan {

struct RequeteHttp {
  std::string methode;
  std::string chemin;                          // décodé des %XX, sans la requête
  std::string requete;                         // texte après "?", brut
  std::map<std::string, std::string> entetes;  // noms en minuscules
  std::string corps;
  std::string adresseDistante;

  std::string entete(const std::string& nomMinuscule) const;
};

struct ReponseHttp {
  int statut = 200;
  std::string typeContenu = "text/plain; charset=utf-8";
  std::string corps;
  std::vector<std::pair<std::string, std::string>> entetes;
};

using Traitement = std::function<ReponseHttp(const RequeteHttp&)>;

class ServeurHttp {
 public:
  // Écoute sur adresse:port (port 0 : choisi par le système). Renvoie le serveur
  // démarré ou le texte d'erreur du système.
  static std::variant<std::unique_ptr<ServeurHttp>, std::string> demarrer(const std::string& adresse,
                                                                          std::uint16_t port, Traitement traitement);
  ~ServeurHttp();
  ServeurHttp(const ServeurHttp&) = delete;
  ServeurHttp& operator=(const ServeurHttp&) = delete;

  std::uint16_t port() const { return port_; }
  void arreter();

 private:
  ServeurHttp(int socket, std::uint16_t port, Traitement traitement);
  void accepter();

  int socket_;
  std::uint16_t port_;
  Traitement traitement_;
  std::atomic<bool> actif_{true};
  std::atomic<int> connexionsEnCours_{0};
  std::thread filAccepteur_;
};

// Lecture d'une requête depuis un texte brut (utilisé par le serveur et les tests).
// Renvoie nullopt-like via statut : 0 si complète, sinon le code HTTP d'erreur.
int analyserRequete(const std::string& brut, RequeteHttp& requete);

std::string texteStatut(int statut);

}  // namespace natavia::lan
