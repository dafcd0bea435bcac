/*
 * Moves changes from the Wi-Fi share into the store and the store's own changes back, on a
 * background thread. `boucle` waits for the period or a wake-up, then runs `releverUneFois`, which
 * finishes through `synchroniserPartage`. The mutex in `DemandeReleve` guards just the two flags,
 * not the exchange.
 */
#include "host/wifi/releve_wifi.h"

#include <iostream>

#include "store/equipe/equipe.h"
#include "store/equipe/releve.h"

namespace natavia::hote {

void synchroniserPartage(magasin::Magasin& magasin, lan::PartageWifi& partage, const nlohmann::json& visees,
                         const nlohmann::json& acquittees) {
  partage.synchroniser(
      [&](std::optional<std::int64_t> depuis) {
        return equipe_magasin::changementsPourServeur(magasin, depuis, visees);
      },
      acquittees);
}

bool releverUneFois(magasin::Magasin& magasin, lan::PartageWifi& partage) {
  const auto bilan = equipe_magasin::appliquerReleve(magasin, partage.tirer());
  if (!bilan.interruption.empty())
    std::cerr << "Relevé Wi-Fi interrompu, repris au prochain passage : " << bilan.interruption << "\n";
  // L'accusé suit le stockage et part avec la valeur stockée des fiches visées : un arrêt
  // entre les deux rend ces changements au relevé suivant, que le magasin reconnaît.
  synchroniserPartage(magasin, partage, bilan.fichesVisees, bilan.acquittees);
  return bilan.fichesChangees || bilan.equipeChangee;
}

void DemandeReleve::reveiller() {
  {
    std::lock_guard garde(verrou_);
    demande_ = true;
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
    // Cleared before the thread starts: a previous `ReleveWifi` sharing this request leaves it
    // true, and `boucle` would exit at once.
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
  // Waits for a pass in progress, callback included, so destruction must not happen inside
  // `surChangement_`.
  fil_.join();
}

void ReleveWifi::boucle() {
  DemandeReleve& d = *demande_;
  std::unique_lock garde(d.verrou_);
  while (!d.arret_) {
    d.signal_.wait_for(garde, periode_, [&d] { return d.arret_ || d.demande_; });
    if (d.arret_) return;
    // Cleared before the pass, so a wake-up during it triggers another without waiting; several
    // merge into one.
    d.demande_ = false;
    // Released so that `reveiller` can lock during the pass, even from this thread.
    garde.unlock();
    if (releverUneFois(magasin_, partage_) && surChangement_) surChangement_();
    garde.lock();
  }
}

}  // namespace natavia::hote
