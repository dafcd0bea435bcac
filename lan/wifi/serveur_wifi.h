// Partage Wi-Fi de l'appareil principal : l'état du serveur derrière son verrou
// unique, le serveur HTTP qui répond aux appareils secondaires, et les commandes
// de l'hôte qui le démarrent, l'arrêtent, le renseignent et le nourrissent.
//
// Le serveur tourne sur ses propres fils (un accepteur, un fil par connexion) :
// aucune commande n'attend le réseau. Le verrou n'est jamais tenu pendant une
// lecture ou une écriture réseau.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/echec/resultat.h"
#include "core/wifi/etat_serveur.h"
#include "core/wifi/limitation.h"
#include "lan/http/serveur.h"

namespace natavia::lan {

struct FichierServi {
  std::string contenu;
  std::string typeContenu;
};

// Ce que l'hôte fournit au serveur : heure, jetons, fichiers de l'interface,
// emplacement du fichier d'état et adresses des interfaces.
struct ServicesWifi {
  std::function<std::int64_t()> maintenantMs;
  // 64 caractères hexadécimaux tirés de la source aléatoire du système ; vide si elle fait défaut.
  std::function<std::optional<std::string>()> nouveauJeton;
  // Résolution des fichiers de l'interface (page "index.html" par défaut).
  std::function<std::optional<FichierServi>(const std::string& nom)> resoudreFichier;
  std::optional<std::filesystem::path> fichierEtat;  // absent : ni lu ni écrit
  std::function<std::vector<std::string>()> adressesInterfaces;
  std::string adresseEcoute = "0.0.0.0";
  LimitesHttp limites = limitesWifi();

  static LimitesHttp limitesWifi();
};

inline constexpr std::size_t kCorpsMaxWifi = 4u * 1024u * 1024u;

class PartageWifi {
 public:
  explicit PartageWifi(ServicesWifi services);
  ~PartageWifi();
  PartageWifi(const PartageWifi&) = delete;
  PartageWifi& operator=(const PartageWifi&) = delete;

  // demarrer_serveur_wifi : état du partage, ou "Impossible d'ouvrir le port Wi-Fi local : <e>".
  // Un fichier d'état abîmé est mis de côté : l'état rendu porte alors un `message`.
  Resultat<nlohmann::json> demarrer(std::uint16_t port, const std::string& instantaneJson);
  void arreter();                                                             // arreter_serveur_wifi
  nlohmann::json etat();                                                      // etat_serveur_wifi
  Resultat<nlohmann::json> majInstantane(const std::string& instantaneJson);  // maj_snapshot_wifi
  void revoquerSession(const std::string& jeton);                             // revoquer_session_wifi
  bool actif() const { return actif_; }

  // Une requête déjà lue, comme le serveur la traite (routes documentées dans routes_wifi.cpp).
  ReponseHttp traiter(const RequeteHttp& requete);

  struct Route {
    const char* methode;
    const char* chemin;
    ReponseHttp (PartageWifi::*traiter)(const RequeteHttp&);
  };
  static const std::vector<Route>& routes();

 private:
  ReponseHttp info(const RequeteHttp&);
  ReponseHttp sel(const RequeteHttp&);
  ReponseHttp rejoindre(const RequeteHttp&);
  ReponseHttp login(const RequeteHttp&);
  ReponseHttp instantane(const RequeteHttp&);
  ReponseHttp logout(const RequeteHttp&);
  ReponseHttp pageOuFichier(const RequeteHttp&);

  void sauverEtat();  // sous le verrou
  std::int64_t maintenant() const;

  ServicesWifi services_;
  std::mutex verrou_;
  wifi::EtatServeur etat_;
  wifi::LimiteurEssais limiteur_;
  std::atomic<bool> actif_{false};
  std::unique_ptr<ServeurHttp> serveur_;
  std::mutex verrouServeur_;  // démarrage et arrêt, sans bloquer les requêtes
  // Texte de l'instantané servi, refait seulement quand la révision change.
  std::uint64_t revisionServie_ = ~std::uint64_t{0};
  std::shared_ptr<const std::string> donneesServies_;
};

}  // namespace natavia::lan
