/*
 * Tasks pass from callers to one worker thread through a deque guarded by a mutex.
 */
#include "host/fenetre/file_commandes.h"

namespace natavia::hote {

FileCommandes::FileCommandes() : fil_([this] { executer(); }) {}

FileCommandes::~FileCommandes() {
  {
    std::lock_guard garde(verrou_);
    fin_ = true;
  }
  signal_.notify_all();
  fil_.join();
}

void FileCommandes::ajouter(std::function<void()> tache) {
  {
    std::lock_guard garde(verrou_);
    taches_.push_back(std::move(tache));
  }
  signal_.notify_one();
}

void FileCommandes::executer() {
  while (true) {
    std::function<void()> tache;
    {
      std::unique_lock garde(verrou_);
      signal_.wait(garde, [this] { return fin_ || !taches_.empty(); });
      // Tested before taking a task, so shutdown wins over a non-empty queue.
      if (fin_) return;
      tache = std::move(taches_.front());
      taches_.pop_front();
    }
    // Runs unlocked, so ajouter never waits for a running task.
    tache();
  }
}

}  // namespace natavia::hote
