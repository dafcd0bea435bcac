#include "lan/http/serveur.h"

#include <condition_variable>
#include <mutex>
#include <set>
#include <system_error>

#include "lan/http/connexion.h"

namespace natavia::lan {

namespace {

constexpr std::chrono::milliseconds kAttenteAcceptation{30};
constexpr std::chrono::milliseconds kPauseApresErreur{60};

}  // namespace

struct ServeurHttp::Etat {
  Routes routes;
  LimitesHttp limites;
  std::atomic<bool> actif{true};
  std::mutex verrou;
  std::condition_variable finConnexion;
  std::set<reseau::Poignee> ouvertes;  // pour les interrompre à l'arrêt

  bool reserver(reseau::Poignee p) {
    std::lock_guard garde(verrou);
    if (!actif || ouvertes.size() >= limites.connexionsMax) return false;
    ouvertes.insert(p);
    return true;
  }
  // Avant la fermeture de la socket : l'arrêt n'interrompt jamais une poignée réattribuée.
  void liberer(reseau::Poignee p) {
    std::lock_guard garde(verrou);
    ouvertes.erase(p);
    finConnexion.notify_all();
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
  std::unique_lock garde(etat_->verrou);
  for (const auto p : etat_->ouvertes) reseau::interrompre(p);
  // Un fil encore dans son traitement garde l'état partagé en vie s'il dépasse ce délai.
  etat_->finConnexion.wait_for(garde, etat_->limites.delaiArret, [this] { return etat_->ouvertes.empty(); });
}

void ServeurHttp::accepter() {
  while (etat_->actif) {
    auto resultat = reseau::accepter(ecoute_, kAttenteAcceptation);
    // Descripteurs épuisés ou erreur passagère : on attend un peu et on continue d'accepter.
    if (std::holds_alternative<reseau::ErreurAcceptation>(resultat)) {
      std::this_thread::sleep_for(kPauseApresErreur);
      continue;
    }
    auto* acceptee = std::get_if<reseau::Acceptee>(&resultat);
    if (!acceptee) continue;
    const auto poignee = acceptee->client.poignee();
    // Plein : la connexion est fermée aussitôt, les suivantes seront servies quand des places se libèrent.
    if (!etat_->reserver(poignee)) continue;
    try {
      std::thread([etat = etat_, connexion = std::move(*acceptee)] {
        servirConnexion(etat->routes, etat->limites, connexion.client, connexion.adresseDistante);
        etat->liberer(connexion.client.poignee());
      }).detach();
    } catch (const std::system_error&) {
      // Fil impossible à créer : cette connexion seule est refusée (sa socket est déjà fermée).
      etat_->liberer(poignee);
    }
  }
}

}  // namespace natavia::lan
