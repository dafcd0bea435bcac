// Fenêtre Windows : la page du mode navigateur (boucle locale, jeton) ouverte dans une
// fenêtre d'application d'Edge. Le processus s'arrête quand la page est partie depuis
// quelques secondes (battements de présence, voir presence.h). Le pont reste celui du
// mode navigateur : une fenêtre WebView2 pourra le remplacer sans toucher aux commandes.
#include <chrono>
#include <thread>

#include "host/fenetre/fenetre.h"
#include "host/navigateur/mode_navigateur.h"

namespace natavia::hote {

Statut executerFenetre(Contexte& contexte) {
  using Horloge = std::chrono::steady_clock;
  contexte.presence = std::make_unique<SuiviPresence>(Horloge::now());
  auto serveur = demarrerModeNavigateur(contexte, 0);
  if (!serveur) return serveur.echec();
  // La page ne bat que si l'adresse le lui demande : le mode navigateur seul n'en a pas besoin.
  const std::string adresse = serveur->adresse() + "&presence=1";
  if (auto ouverte = ouvrirFenetreApplication(adresse, contexte.dossiers.donnees / "fenetre"); !ouverte)
    return Echec{Genre::Interne, "Ouverture de la fenêtre impossible : " + ouverte.erreur()};
  while (!contexte.presence->pagePartie(Horloge::now())) std::this_thread::sleep_for(std::chrono::milliseconds(500));
  return {};
}

}  // namespace natavia::hote
