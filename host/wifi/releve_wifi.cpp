#include "host/wifi/releve_wifi.h"

#include <iostream>

#include "store/equipe/equipe.h"
#include "store/equipe/releve.h"

namespace natavia::hote {

bool releverUneFois(magasin::Magasin& magasin, lan::PartageWifi& partage, bool instantaneAEnvoyer) {
  const nlohmann::json releve = partage.tirer();
  const auto bilan = equipe_magasin::appliquerReleve(magasin, releve);
  // L'accusé suit le stockage : un arrêt entre les deux rend ces changements au relevé
  // suivant, que le magasin reconnaît par leur op_uuid.
  partage.acquitter(bilan.acquittees);
  if (!bilan.interruption.empty())
    std::cerr << "Relevé Wi-Fi interrompu, repris au prochain passage : " << bilan.interruption << "\n";
  const bool change = bilan.fichesChangees || bilan.equipeChangee;
  // Sans changement, l'instantané n'est pas renvoyé : la révision reste la même et les
  // appareils secondaires reçoivent un 304.
  if ((change || instantaneAEnvoyer) && partage.actif())
    partage.envoyerInstantane([&] { return equipe_magasin::construireInstantane(magasin); });
  return change;
}

void DemandeReleve::reveiller(bool donneesLocales) {
  {
    std::lock_guard garde(verrou_);
    demande_ = true;
    donneesLocales_ = donneesLocales_ || donneesLocales;
  }
  signal_.notify_all();
}

ReleveWifi::ReleveWifi(magasin::Magasin& magasin, lan::PartageWifi& partage, std::shared_ptr<DemandeReleve> demande,
                       std::function<void()> surChangement, std::chrono::milliseconds periode)
    : magasin_(magasin),
      partage_(partage),
      demande_(std::move(demande)),
      surChangement_(std::move(surChangement)),
      periode_(periode) {
  {
    std::lock_guard garde(demande_->verrou_);
    demande_->arret_ = false;
  }
  fil_ = std::thread([this] { boucle(); });
}

ReleveWifi::~ReleveWifi() {
  {
    std::lock_guard garde(demande_->verrou_);
    demande_->arret_ = true;
  }
  demande_->signal_.notify_all();
  fil_.join();
}

void ReleveWifi::boucle() {
  DemandeReleve& d = *demande_;
  std::unique_lock garde(d.verrou_);
  while (!d.arret_) {
    d.signal_.wait_for(garde, periode_, [&d] { return d.arret_ || d.demande_; });
    if (d.arret_) return;
    const bool locales = d.donneesLocales_;
    d.demande_ = false;
    d.donneesLocales_ = false;
    garde.unlock();
    if (releverUneFois(magasin_, partage_, locales) && surChangement_) surChangement_();
    garde.lock();
  }
}

}  // namespace natavia::hote
