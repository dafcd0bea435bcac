// Côté appareil principal de l'échange Wi-Fi, sur un fil de l'hôte : relever les
// changements des appareils secondaires, les stocker au nom de leur auteur, les
// acquitter, puis renvoyer un instantané du magasin au serveur. Toutes les 2 s, et
// aussitôt qu'une mutation arrive ou qu'une donnée change ici ; jamais deux relevés
// à la fois (un seul fil les exécute).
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

// Un relevé complet ; `instantaneAEnvoyer` : une donnée a changé ici depuis le dernier
// envoi. Rend vrai quand des fiches ou l'équipe ont changé dans le magasin.
bool releverUneFois(magasin::Magasin& magasin, lan::PartageWifi& partage, bool instantaneAEnvoyer);

// Demande de relevé, partagée par ceux qui réveillent le fil (serveur, commandes) et le
// fil lui-même : elle vit tant que l'un d'eux la tient.
class DemandeReleve {
 public:
  // Relevé au plus tôt ; `donneesLocales` : une donnée a changé sur l'appareil principal.
  void reveiller(bool donneesLocales = false);

 private:
  friend class ReleveWifi;
  std::mutex verrou_;
  std::condition_variable signal_;
  bool demande_ = false;
  bool donneesLocales_ = false;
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
