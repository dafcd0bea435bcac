// File des commandes de la fenêtre : un seul fil les exécute une à une, dans
// l'ordre d'arrivée, pour que la boucle GTK reste libre de dessiner pendant une
// dérivation de PIN ou l'écriture d'un gros fichier.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace natavia::hote {

class FileCommandes {
 public:
  FileCommandes();
  // Termine la tâche en cours ; celles qui attendent encore sont abandonnées.
  ~FileCommandes();
  FileCommandes(const FileCommandes&) = delete;
  FileCommandes& operator=(const FileCommandes&) = delete;

  void ajouter(std::function<void()> tache);

 private:
  void executer();

  std::mutex verrou_;
  std::condition_variable signal_;
  std::deque<std::function<void()>> taches_;
  bool fin_ = false;
  std::thread fil_;
};

}  // namespace natavia::hote
