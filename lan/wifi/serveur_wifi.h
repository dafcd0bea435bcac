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
  // Octets du PDF A4 d'un OptionsDocument (rédacteur de l'hôte) ; absent : route refusée.
  std::function<std::string(const nlohmann::json& options)> rendrePdf;
  // Appelé hors verrou après chaque mutation acceptée : l'appareil principal la relève aussitôt.
  std::function<void()> surMutation;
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
  // Instantané construit puis appliqué sans qu'un autre envoi s'intercale : un instantané
  // plus ancien ne remplace jamais un plus récent (le relevé et les commandes d'équipe
  // envoient chacun le leur). Rien n'est envoyé quand la construction échoue.
  void envoyerInstantane(const std::function<Resultat<nlohmann::json>()>& construire);
  void revoquerSession(const std::string& jeton);  // revoquer_session_wifi
  bool actif() const { return actif_; }

  // Relevé de l'appareil principal (mutations gardées jusqu'à l'accusé) et accusé des
  // op_uuid stockés, qui les retire de la file et du fichier d'état.
  nlohmann::json tirer();
  std::size_t acquitter(const nlohmann::json& opUuids);
  // Relit le fichier d'état sans démarrer le serveur : au lancement, les mutations restées
  // en file lors d'un arrêt brutal sont rendues au prochain relevé. Vrai s'il en reste.
  bool reprendreFichier();

  // Une requête déjà lue, comme le serveur la traite (routes documentées dans routes_wifi.cpp),
  // après la décision prise sur son en-tête seul.
  ReponseHttp traiter(const RequeteHttp& requete);
  static Admission admettre(const RequeteHttp& entete);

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
  ReponseHttp mutation(const RequeteHttp&);
  ReponseHttp pdf(const RequeteHttp&);
  ReponseHttp logout(const RequeteHttp&);
  ReponseHttp pageOuFichier(const RequeteHttp&);

  void sauverEtat();                 // sous le verrou
  std::string chargerFichierEtat();  // sous le verrou ; rend le message d'un fichier mis de côté
  std::int64_t maintenant() const;

  ServicesWifi services_;
  std::mutex verrou_;
  wifi::EtatServeur etat_;
  wifi::LimiteurEssais limiteur_;
  std::atomic<bool> actif_{false};
  std::unique_ptr<ServeurHttp> serveur_;
  std::mutex verrouServeur_;     // démarrage et arrêt, sans bloquer les requêtes
  std::mutex verrouInstantane_;  // construction et envoi d'un instantané, un à la fois
  // Texte de l'instantané servi, refait seulement quand la révision change.
  std::uint64_t revisionServie_ = ~std::uint64_t{0};
  std::shared_ptr<const std::string> donneesServies_;
};

}  // namespace natavia::lan
