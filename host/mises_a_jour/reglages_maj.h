// Réglages du service de mise à jour : hôte du site de l'éditeur et clés publiques Ed25519
// de vérification (celles de publication compilées dans le programme, sauf option), et les
// empreintes des installeurs nommés par un manifeste dont la signature a été vérifiée ici.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace natavia::hote {

struct ReglagesMaj {
  std::string site;
  std::vector<std::string> cles;  // Base64 URL, 32 octets une fois décodées
  std::mutex verrou;
  std::map<std::string, std::string> empreintesVerifiees;  // empreinte -> version
};

// Option de lancement, sinon variable d'environnement (NATAVIA_SITE_MAJ, NATAVIA_CLES_MAJ),
// sinon le site de l'éditeur et les clés de publication compilées dans le programme.
void configurerMisesAJour(ReglagesMaj& reglages, const std::optional<std::string>& site,
                          const std::optional<std::string>& cles);

}  // namespace natavia::hote
