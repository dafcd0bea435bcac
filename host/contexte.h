// État partagé par les commandes du pont pendant toute la vie du processus.
#pragma once

#include <mutex>
#include <string>

#include "host/plateforme.h"

namespace natavia::hote {

struct Contexte {
  Dossiers dossiers;
  // Les commandes s'exécutent une à la fois, qu'elles viennent de la fenêtre
  // ou du serveur du mode navigateur.
  std::mutex verrouCommandes;
};

}  // namespace natavia::hote
