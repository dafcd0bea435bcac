// Côté appareil principal de l'échange Wi-Fi, sur un fil de l'hôte : relever les
// changements des appareils secondaires et de l'équipe, les stocker (au nom de leur
// auteur pour les fiches), puis envoyer au serveur ce qui a changé au magasin depuis sa
// copie, avec l'accusé de ce qui vient d'être stocké. Toutes les 2 s, et aussitôt qu'une
// mutation arrive ou que le magasin est écrit, par quelque chemin que ce soit ; jamais
// deux relevés à la fois (un seul fil les exécute).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "lan/wifi/serveur_wifi.h"
#include "store/magasin.h"

namespace natavia::hote {

// Un relevé complet. Rend vrai quand des fiches ou l'équipe ont changé dans le magasin.
bool releverUneFois(magasin::Magasin& magasin, lan::PartageWifi& partage);

// Ce qui a changé au magasin depuis la copie du serveur (et les fiches `visees`) envoyé
// au serveur, avec les accusés : les commandes d'équipe l'appellent avant de répondre.
void synchroniserPartage(magasin::Magasin& magasin, lan::PartageWifi& partage,
                         const nlohmann::json& visees = nlohmann::json::array(),
                         const nlohmann::json& acquittees = nlohmann::json::array());

// Demande de relevé, partagée par ceux qui réveillent le fil (serveur, magasin) et le
// fil lui-même : elle vit tant que l'un d'eux la tient.
class DemandeReleve {
 public:
  void reveiller();

 private:
  friend class ReleveWifi;
  std::mutex verrou_;
  std::condition_variable signal_;
  bool demande_ = false;
  bool arret_ = false;
};

class ReleveWifi {
 public:
  // `surChangement` est appelé sur le fil du relevé quand le magasin a changé.
  ReleveWifi(magasin::Magasin& magasin, lan::PartageWifi& partage, std::shared_ptr<DemandeReleve> demande,
             std::function<void()> surChangement, std::chrono::milliseconds periode = std::chrono::milliseconds(2000));
  ~ReleveWifi();
  ReleveWifi(const ReleveWifi&) = delete;
  ReleveWifi& operator=(const ReleveWifi&) = delete;

 private:
  void boucle();

  magasin::Magasin& magasin_;
  lan::PartageWifi& partage_;
  std::shared_ptr<DemandeReleve> demande_;
  std::function<void()> surChangement_;
  std::chrono::milliseconds periode_;
  std::thread fil_;
};

}  // namespace natavia::hote
