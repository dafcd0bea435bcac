// natavia : ouvre la fenêtre de l'application, ou le mode navigateur quand aucun
// affichage n'existe (ou avec --navigateur). Sous-commandes pour les scripts :
//   natavia --version
//   natavia noyau <operation> ['<json>']
//   natavia verifier-journal [--donnees DIR] [--tete <total>:<empreinte>]
//   natavia pdf <options.json> <sortie.pdf>
//   natavia signer-manifeste <cle-privee.pem> <modele.json> <sortie.json> [<installeur>]
#include <iostream>
#include <vector>

#include "core/api/appel.h"
#include "core/produit/constantes.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/commandes_equipe/commandes_equipe.h"
#include "host/contexte.h"
#include "host/documents/commandes_pdf.h"
#include "host/fenetre/fenetre.h"
#include "host/lancement.h"
#include "host/mises_a_jour/publication.h"
#include "host/navigateur/mode_navigateur.h"

namespace {

using namespace natavia;

// Prints the operation's JSON result and derives the exit code from it: 0 if "ok" is true, 1 if it
// is false or absent, 2 for wrong usage.
int lancerNoyau(const std::vector<std::string>& sousCommande) {
  if (sousCommande.size() < 2) {
    std::cerr << "Usage : natavia noyau <operation> ['<json>']\n";
    return 2;
  }
  // Without a third element, the operation receives an empty JSON object.
  const std::string resultat = noyau::appelTexte(sousCommande[1], sousCommande.size() > 2 ? sousCommande[2] : "{}");
  std::cout << resultat << "\n";
  return noyau::json::parse(resultat).value("ok", false) ? 0 : 1;
}

int lancerNavigateur(hote::Contexte& contexte, std::uint16_t port) {
  hote::preparerArret();
  auto serveur = hote::demarrerModeNavigateur(contexte, port);
  if (!serveur) {
    std::cerr << "Erreur au démarrage de l'application ORVANE : " << serveur.erreur() << "\n";
    return 1;
  }
  // std::endl flushes the line, so a script reading through a pipe gets the address before the
  // wait below blocks.
  std::cout << "Natavia : " << serveur->adresse() << std::endl;
  // Le serveur tourne sur ses propres fils jusqu'à la demande d'arrêt.
  hote::attendreArret();
  // The local serveur is destroyed on return, while the contexte it was given still lives in main.
  return 0;
}

}  // namespace

// Exit codes: 2 for a command line that is not understood, 1 for a failure while starting, 0
// otherwise; subcommands return their own.
int main(int argc, char** argv) {
  hote::relierConsole();
  const auto options = hote::lireOptions(hote::argumentsUtf8(argc, argv));
  if (!options) {
    std::cerr << options.erreur() << "\n";
    return 2;
  }
  if (options->version) {
    std::cout << produit::kNomAffiche << " " << produit::kVersion << "\n";
    return 0;
  }
  // Subcommands are handled before the Contexte is created, so none of them goes through
  // ouvrirMagasin or starts the Wi-Fi polling below.
  if (!options->sousCommande.empty() && options->sousCommande[0] == "noyau") return lancerNoyau(options->sousCommande);
  if (!options->sousCommande.empty() && options->sousCommande[0] == "pdf")
    return hote::pdfEnLigneDeCommande(options->sousCommande);
  if (!options->sousCommande.empty() && options->sousCommande[0] == "signer-manifeste")
    return hote::signerManifesteEnLigneDeCommande(options->sousCommande);
  // Receives only the words after its name. lireOptions has already taken "--donnees" out of them,
  // so it is passed separately.
  if (!options->sousCommande.empty() && options->sousCommande[0] == "verifier-journal") {
    return hote::verifierJournalEnLigneDeCommande(
        options->donnees, std::vector<std::string>(options->sousCommande.begin() + 1, options->sousCommande.end()));
  }
  if (!options->sousCommande.empty()) {
    std::cerr << "Commande inconnue : " << options->sousCommande[0] << "\n";
    return 2;
  }

  hote::Contexte contexte;
  // Defaults come first, then the options given replace them one by one. The folders must be
  // settled before ouvrirMagasin receives the context.
  contexte.dossiers = hote::dossiersParDefaut();
  if (options->donnees) contexte.dossiers.donnees = *options->donnees;
  if (options->documents) contexte.dossiers.documents = *options->documents;
  if (options->ecouteWifi) contexte.ecouteWifi = *options->ecouteWifi;
  hote::configurerMisesAJour(contexte.maj, options->siteMaj, options->clesMaj);
  if (auto ouvert = hote::ouvrirMagasin(contexte); !ouvert) {
    const Echec& echec = ouvert.echec();
    std::cerr << echec.message << (echec.cause.empty() ? "" : " (" + echec.cause + ")") << "\n";
    return 1;
  }
  // Started only once ouvrirMagasin has succeeded, since the polling works with the context's
  // store.
  hote::demarrerReleveWifi(contexte);

  // Without a display, browser mode is chosen even if it was not requested. The port option counts
  // only on this path: executerFenetre does not receive it.
  if (options->navigateur || !hote::affichageDisponible()) return lancerNavigateur(contexte, options->port);

  if (auto fenetre = hote::executerFenetre(contexte); !fenetre) {
    std::cerr << "Erreur au démarrage de l'application ORVANE : " << fenetre.erreur() << "\n";
    return 1;
  }
  return 0;
}
