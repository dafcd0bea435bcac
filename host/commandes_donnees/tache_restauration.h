// Une passe de la restauration d'une sauvegarde (examen, puis écriture) sur son propre fil :
// la page suit sa progression par `etat_restauration` pendant que le pont reste libre,
// dans la fenêtre comme en mode navigateur.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "host/pont/commandes.h"

namespace natavia::hote {

class TacheRestauration {
 public:
  using Progression = std::function<void(std::uint64_t lus)>;
  using Travail = std::function<Reponse(const Progression& progression)>;

  TacheRestauration() = default;
  ~TacheRestauration();  // attend la passe en cours
  TacheRestauration(const TacheRestauration&) = delete;
  TacheRestauration& operator=(const TacheRestauration&) = delete;

  // Lance `travail` sur un fil ; faux quand une passe tourne encore.
  bool demarrer(const std::string& phase, std::uint64_t total, Travail travail);
  bool enCours();
  // {phase, enCours, lus, total, fin?: enveloppe du résultat de la dernière passe}
  json etat();

 private:
  std::mutex verrou_;
  std::thread fil_;
  std::string phase_;
  bool enCours_ = false;
  std::uint64_t lus_ = 0;
  std::uint64_t total_ = 0;
  std::optional<Reponse> fin_;
};

}  // namespace natavia::hote
