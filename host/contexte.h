// État partagé par les commandes du pont pendant toute la vie du processus.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "host/commandes_donnees/tache_restauration.h"
#include "host/fenetre/presence.h"
#include "host/mises_a_jour/reglages_maj.h"
#include "host/plateforme.h"
#include "host/registres/registres_tenus.h"
#include "host/wifi/releve_wifi.h"
#include "lan/wifi/serveur_wifi.h"
#include "store/comptes/session.h"
#include "store/magasin.h"

namespace natavia::hote {

struct Contexte {
  Dossiers dossiers;
  // Les commandes s'exécutent une à la fois, qu'elles viennent de la fenêtre
  // ou du serveur du mode navigateur.
  std::mutex verrouCommandes;
  // Magasin d'enregistrements ouvert au démarrage (absent : les commandes de
  // données refusent) et session du compte connecté, propre au processus.
  std::unique_ptr<magasin::Magasin> magasin;
  comptes::Session session;
  // Registres des modules tenus à jour du magasin pour les vues par fenêtre de la page.
  RegistresTenus registres;
  // Partage Wi-Fi, créé au premier usage ; détruit avant le magasin (serveur arrêté d'abord).
  std::string ecouteWifi = "0.0.0.0";
  std::unique_ptr<lan::PartageWifi> wifi;
  // Relevé des changements des appareils secondaires (lancé avec l'application, pas dans
  // les tests de commandes) ; `changementsWifi` compte les relevés qui ont changé le
  // magasin : la page le lit dans l'état du partage et recharge son écran.
  std::shared_ptr<DemandeReleve> demandeReleve = std::make_shared<DemandeReleve>();
  std::atomic<std::uint64_t> changementsWifi{0};
  // Présence de la page, suivie seulement quand l'hôte ouvre lui-même la page dans une
  // fenêtre de navigateur (Windows) : il s'arrête quand elle est partie.
  std::unique_ptr<SuiviPresence> presence;
  // Site et clés des mises à jour, empreintes des manifestes vérifiés (protégés par leur verrou).
  ReglagesMaj maj;
  // Passe de restauration d'une sauvegarde sur son fil ; déclarée après le magasin : attendue avant lui.
  TacheRestauration restauration;
  // Déclaré après le magasin et le partage : arrêté avant eux.
  std::unique_ptr<ReleveWifi> releveWifi;
};

}  // namespace natavia::hote
