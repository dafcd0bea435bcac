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
#include "lan/wifi/fichier_etat.h"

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
  void revoquerSession(const std::string& jeton);                             // revoquer_session_wifi
  bool actif() const { return actif_; }

  // Relevé de l'appareil principal : mutations et changements d'équipe gardés jusqu'à l'accusé.
  nlohmann::json tirer();
  // Les changements du magasin passent sur la copie et les op_uuid stockés quittent les
  // files (`acquittees`), sous le verrou, en une fois ; le fichier d'état est écrit
  // avant le retour. `lireMagasin(depuis)` rend les changements du magasin depuis la
  // révision que la copie reflète (tout quand `depuis` est absent, core/wifi/copie.h) ; il
  // n'est appelé que pendant le partage, jamais deux fois à la fois, et son échec laisse
  // la copie à renvoyer en entier.
  using LectureMagasin = std::function<Resultat<nlohmann::json>(std::optional<std::int64_t> depuis)>;
  void synchroniser(const LectureMagasin& lireMagasin, const nlohmann::json& acquittees = nlohmann::json::array());
  // Relit le fichier d'état sans démarrer le serveur : au lancement, les changements restés
  // en file lors d'un arrêt brutal sont rendus au prochain relevé. Vrai s'il en reste.
  bool reprendreFichier();

  // Une requête déjà lue, comme le serveur la traite (routes documentées dans routes_wifi.cpp),
  // après la décision prise sur son en-tête seul.
  ReponseHttp traiter(const RequeteHttp& requete);
  static Admission admettre(const RequeteHttp& entete);

  // Ce qu'une route demande, contrôlé une fois par `traiter` avant elle : rien, une session
  // valide (jeton porteur), ou une session dont le compte a un rôle qui écrit.
  enum class Acces { Libre, Session, Ecriture };

  // Une requête admise par sa route : son corps lu (un objet, vide s'il est illisible) et, pour
  // une route sous session, le compte de la session et l'heure de son contrôle, avec le verrou
  // de l'état tenu depuis ce contrôle (le traitement le garde ou le relâche).
  struct Demande {
    const RequeteHttp& requete;
    nlohmann::json corps;
    std::unique_lock<std::mutex> verrou;
    nlohmann::json compte;
    std::int64_t maintenantMs = 0;
  };

  struct Route {
    const char* methode;
    const char* chemin;
    Acces acces;
    ReponseHttp (PartageWifi::*traiter)(Demande&);
  };
  static const std::vector<Route>& routes();

 private:
  ReponseHttp info(Demande&);
  ReponseHttp sel(Demande&);
  ReponseHttp rejoindre(Demande&);
  ReponseHttp login(Demande&);
  ReponseHttp instantane(Demande&);
  ReponseHttp mutation(Demande&);
  ReponseHttp pdf(Demande&);
  ReponseHttp logout(Demande&);
  // Le contrôle que la route déclare, puis son traitement.
  ReponseHttp traiterRoute(const Route& route, const RequeteHttp& requete);
  ReponseHttp pageOuFichier(const RequeteHttp&);
  // Hors du verrou, après un changement déposé : attend le disque, puis prévient l'hôte.
  void apresChangement(std::optional<std::uint64_t> depot);

  // Sous le verrou : le contenu du fichier d'état est déposé ; hors du verrou, `ecrire`
  // attend qu'il soit sur le disque (une réponse 200 ne part qu'ensuite).
  std::uint64_t deposerEtat();
  void ecrire(std::uint64_t depot) { ecritures_.attendre(depot); }
  std::string chargerFichierEtat();  // sous le verrou ; rend le message d'un fichier mis de côté
  std::int64_t maintenant() const;
  // Identifiant neuf d'un changement d'équipe mis en file ; vide sans source aléatoire.
  std::string nouvelleOperation();

  ServicesWifi services_;
  EcrituresEtat ecritures_;
  std::mutex verrou_;
  wifi::EtatServeur etat_;
  wifi::LimiteurEssais limiteur_;
  std::atomic<bool> actif_{false};
  std::unique_ptr<ServeurHttp> serveur_;
  std::mutex verrouServeur_;  // démarrage et arrêt, sans bloquer les requêtes
  std::mutex verrouSynchro_;  // lecture du magasin et envoi à la copie, un à la fois
  // Texte de l'instantané servi, refait seulement quand la révision change.
  std::uint64_t revisionServie_ = ~std::uint64_t{0};
  std::shared_ptr<const std::string> donneesServies_;
};

}  // namespace natavia::lan
