#include "lan/http/serveur.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "lan/http/connexion.h"

namespace natavia::lan {

namespace {

constexpr std::chrono::milliseconds kAttenteAcceptation{30};
constexpr std::chrono::milliseconds kPauseApresErreur{60};
constexpr std::chrono::milliseconds kAttenteApresInterruption{500};

}  // namespace

struct ServeurHttp::Etat {
  Routes routes;
  LimitesHttp limites;
  std::uint16_t port = 0;
  std::atomic<bool> actif{true};
  std::mutex verrou;
  std::condition_variable finConnexion;
  struct Ouverte {
    std::string client;
    bool commencee = false;  // un octet de requête est arrivé
  };
  std::map<reseau::Poignee, Ouverte> ouvertes;  // pour les interrompre à l'arrêt
  std::map<std::string, std::size_t> parClient;
  std::vector<std::thread::id> finis;

  bool reserver(reseau::Poignee p, const std::string& client) {
    std::lock_guard garde(verrou);
    if (!actif || ouvertes.size() >= limites.connexionsMax) return false;
    const auto it = parClient.find(client);
    if (it != parClient.end() && it->second >= limites.connexionsParClientMax) return false;
    ++parClient[client];
    ouvertes.emplace(p, Ouverte{client});
    return true;
  }
  void commencer(reseau::Poignee p) {
    std::lock_guard garde(verrou);
    const auto it = ouvertes.find(p);
    if (it != ouvertes.end()) it->second.commencee = true;
  }
  // Avant la fermeture de la socket : l'arrêt n'interrompt jamais une poignée réattribuée.
  // `fil` : celui de la connexion, qui finit et reste à rejoindre.
  void liberer(reseau::Poignee p, std::optional<std::thread::id> fil = std::nullopt) {
    std::lock_guard garde(verrou);
    if (fil) finis.push_back(*fil);
    const auto it = ouvertes.find(p);
    if (it != ouvertes.end()) {
      const auto client = parClient.find(it->second.client);
      if (--client->second == 0) parClient.erase(client);
      ouvertes.erase(it);
    }
    finConnexion.notify_all();
  }
  // Sous le verrou.
  void interrompre(bool aussiCommencees) {
    for (const auto& [p, ouverte] : ouvertes)
      if (aussiCommencees || !ouverte.commencee) reseau::interrompre(p);
  }
};

std::variant<std::unique_ptr<ServeurHttp>, std::string> ServeurHttp::demarrer(const std::string& adresse,
                                                                              std::uint16_t port, Routes routes,
                                                                              LimitesHttp limites) {
  auto ecoute = reseau::ecouter(adresse, port);
  if (auto* erreur = std::get_if<std::string>(&ecoute)) return *erreur;
  auto etat = std::make_shared<Etat>();
  etat->routes = std::move(routes);
  etat->limites = limites;
  etat->port = std::get<reseau::Ecoute>(ecoute).port;
  return std::unique_ptr<ServeurHttp>(new ServeurHttp(std::move(std::get<reseau::Ecoute>(ecoute)), std::move(etat)));
}

ServeurHttp::ServeurHttp(reseau::Ecoute ecoute, std::shared_ptr<Etat> etat)
    : ecoute_(std::move(ecoute.socket)), port_(ecoute.port), etat_(std::move(etat)) {
  filAccepteur_ = std::thread([this] { accepter(); });
}

ServeurHttp::~ServeurHttp() { arreter(); }

void ServeurHttp::arreter() {
  if (!etat_->actif.exchange(false)) return;
  if (filAccepteur_.joinable()) filAccepteur_.join();
  ecoute_ = reseau::Socket();
  {
    std::unique_lock garde(etat_->verrou);
    const auto toutesFinies = [this] { return etat_->ouvertes.empty(); };
    // Une connexion restée muette n'a aucune requête à finir.
    etat_->interrompre(false);
    if (!etat_->finConnexion.wait_for(garde, etat_->limites.delaiArret, toutesFinies)) {
      etat_->interrompre(true);
      etat_->finConnexion.wait_for(garde, kAttenteApresInterruption, toutesFinies);
    }
  }
  rejoindreFinis();
  // Un fil encore dans son traitement après ces délais garde l'état partagé en vie.
  for (auto& [id, fil] : filsConnexion_) fil.detach();
  filsConnexion_.clear();
}

// Aucun fil de connexion n'est détaché dès sa création : avec les fils MinGW sous Wine, un fil
// détaché avant d'avoir démarré pouvait recevoir la connexion d'un autre, et la sienne
// restait ouverte sans réponse.
void ServeurHttp::rejoindreFinis() {
  std::vector<std::thread::id> finis;
  {
    std::lock_guard garde(etat_->verrou);
    finis.swap(etat_->finis);
  }
  for (const auto& id : finis) {
    const auto it = filsConnexion_.find(id);
    if (it == filsConnexion_.end()) continue;
    it->second.join();
    filsConnexion_.erase(it);
  }
}

void ServeurHttp::accepter() {
  while (etat_->actif) {
    rejoindreFinis();
    auto resultat = reseau::accepter(ecoute_, kAttenteAcceptation);
    // Descripteurs épuisés ou erreur passagère : on attend un peu et on continue d'accepter.
    if (std::holds_alternative<reseau::ErreurAcceptation>(resultat)) {
      std::this_thread::sleep_for(kPauseApresErreur);
      continue;
    }
    auto* acceptee = std::get_if<reseau::Acceptee>(&resultat);
    if (!acceptee) continue;
    const auto poignee = acceptee->client.poignee();
    // Plein, pour tous ou pour ce client : la connexion est fermée aussitôt, les suivantes
    // seront servies quand des places se libèrent.
    if (!etat_->reserver(poignee, acceptee->adresseDistante)) continue;
    try {
      std::thread fil([etat = etat_, connexion = std::move(*acceptee)] {
        RequeteHttp origine;
        origine.adresseDistante = connexion.adresseDistante;
        origine.portLocal = etat->port;
        servirConnexion(etat->routes, etat->limites, connexion.client, std::move(origine),
                        [&] { etat->commencer(connexion.client.poignee()); });
        etat->liberer(connexion.client.poignee(), std::this_thread::get_id());
      });
      const auto id = fil.get_id();
      filsConnexion_.emplace(id, std::move(fil));
    } catch (const std::system_error&) {
      // Fil impossible à créer : cette connexion seule est refusée (sa socket est déjà fermée).
      etat_->liberer(poignee);
    }
  }
}

}  // namespace natavia::lan
