// Mode navigateur : l'interface et le pont servis en boucle locale (127.0.0.1),
// gardés par un jeton aléatoire propre à chaque lancement.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/echec/resultat.h"
#include "host/contexte.h"
#include "lan/http/serveur.h"

namespace natavia::hote {

struct ServeurNavigateur {
  std::unique_ptr<lan::ServeurHttp> serveur;
  std::string jeton;
  std::string adresse() const;  // http://127.0.0.1:<port>/#jeton=<jeton>
};

// Démarre le serveur ; Echec interne au message français sinon.
Resultat<ServeurNavigateur> demarrerModeNavigateur(Contexte& contexte, std::uint16_t port);

// Routes du mode navigateur (exposées pour les tests) : la décision sur l'en-tête,
// puis le traitement d'une requête admise.
lan::Admission admettreRequeteNavigateur(const std::string& jeton, std::uint16_t port, const lan::RequeteHttp& entete);
lan::ReponseHttp traiterRequeteNavigateur(Contexte& contexte, const lan::RequeteHttp& requete);

}  // namespace natavia::hote
