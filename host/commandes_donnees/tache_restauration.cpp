/*
 * Runs one pass at a time on a thread and publishes its phase, progress and final answer, all
 * guarded by one mutex. The work itself runs without the lock, so the state can be polled
 * meanwhile. The last answer stays readable until the next start, and destruction waits for the
 * thread.
 */
#include "host/commandes_donnees/tache_restauration.h"

namespace natavia::hote {

TacheRestauration::~TacheRestauration() {
  if (fil_.joinable()) fil_.join();
}

bool TacheRestauration::demarrer(const std::string& phase, std::uint64_t total, Travail travail) {
  std::lock_guard garde(verrou_);
  if (enCours_) return false;
  // A finished thread stays joinable, and assigning over a joinable std::thread ends the process.
  // Joining under the lock cannot block on the work: enCours_ is already false, so the thread has
  // nothing left to lock.
  if (fil_.joinable()) fil_.join();
  phase_ = phase;
  enCours_ = true;
  lus_ = 0;
  total_ = total;
  fin_.reset();
  fil_ = std::thread([this, travail = std::move(travail)] {
    // An exception leaving a thread's function would end the process, so standard ones become an
    // ordinary failure that the page reads through `fin`.
    Reponse reponse = [&]() -> Reponse {
      try {
        return travail([this](std::uint64_t lus) {
          std::lock_guard garde(verrou_);
          lus_ = lus;
        });
      } catch (const std::exception& e) {
        return Echec{Genre::Interne, "Tâche interrompue : " + std::string(e.what())};
      }
    }();
    std::lock_guard garde(verrou_);
    // The answer and the end of the pass change under the same lock: whoever sees enCours false
    // also finds `fin` filled.
    fin_ = std::move(reponse);
    enCours_ = false;
  });
  return true;
}

bool TacheRestauration::enCours() {
  std::lock_guard garde(verrou_);
  return enCours_;
}

json TacheRestauration::etat() {
  std::lock_guard garde(verrou_);
  json e = {{"phase", phase_}, {"enCours", enCours_}, {"lus", lus_}, {"total", total_}};
  if (fin_) e["fin"] = enveloppe(*fin_);
  return e;
}

}  // namespace natavia::hote
