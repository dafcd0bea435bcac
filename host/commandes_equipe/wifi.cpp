// Commandes du partage Wi-Fi : démarrage, arrêt, état, instantané, révocation d'un appareil.
#include <chrono>

#include "core/lecture/membres.h"
#include "core/texte/secrets.h"
#include "crypto/aleatoire.h"
#include "host/assets/catalogue.h"
#include "host/commandes_equipe/commandes_equipe.h"
#include "host/commandes_equipe/gestion.h"
#include "lan/wifi/interfaces.h"
#include "lan/wifi/serveur_wifi.h"
#include "pdf/pdf.h"
#include "store/equipe/equipe.h"

namespace natavia::hote {

namespace {

using lecture::texteDe;

// Milliseconds since the Unix epoch, from the system clock: the value follows changes to the
// machine's time and may go backwards.
std::int64_t horlogeSysteme() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// Builds the services once, at the first call, whichever command makes it; later calls return the
// same object. contexte.ecouteWifi and the data folder must therefore be set before that first
// call, since later changes are not read again here.
lan::PartageWifi& partageWifi(Contexte& contexte) {
  if (!contexte.wifi) {
    lan::ServicesWifi services;
    services.maintenantMs = horlogeSysteme;
    services.nouveauJeton = [] { return crypto::octetsAleatoiresHex(32); };
    // An unknown asset gives nullopt rather than an empty file, which keeps "not found" distinct
    // from "found but empty".
    services.resoudreFichier = [](const std::string& nom) -> std::optional<lan::FichierServi> {
      auto asset = resoudreAsset(nom);
      if (!asset) return std::nullopt;
      return lan::FichierServi{std::move(asset->contenu), std::move(asset->typeContenu)};
    };
    services.fichierEtat = contexte.dossiers.donnees / "wifi_state.json";
    services.adressesInterfaces = lan::adressesIpv4Locales;
    services.adresseEcoute = contexte.ecouteWifi;
    services.rendrePdf = [](const json& options) { return pdf::pdfDocument(options); };
    // Captures its own copy of the demandeReleve pointer rather than a reference to contexte. The
    // callback only wakes the relevé; it does not touch the store itself.
    services.surMutation = [demande = contexte.demandeReleve] { demande->reveiller(); };
    contexte.wifi = std::make_unique<lan::PartageWifi>(std::move(services));
  }
  return *contexte.wifi;
}

void demarrerReleveWifi(Contexte& contexte) {
  // Without a store there is nothing to relay, and a second call must not replace the running
  // relevé or register the write callback again.
  if (!contexte.magasin || contexte.releveWifi) return;
  auto& partage = partageWifi(contexte);
  // The relevé is created before the wake-ups are wired, so the object serving them already
  // exists. Its callback holds contexte by reference: contexte must outlive it. The counter it
  // increments is the one etatServeurWifi returns as `changements`.
  contexte.releveWifi = std::make_unique<ReleveWifi>(*contexte.magasin, partage, contexte.demandeReleve,
                                                     [&contexte] { ++contexte.changementsWifi; });
  // Toute écriture du magasin, quel que soit son chemin (fiche, import, règlement,
  // restauration, exemples, équipe), part vers les appareils au relevé qu'elle réveille.
  contexte.magasin->surEcriture([demande = contexte.demandeReleve] { demande->reveiller(); });
  // Changements reçus avant un arrêt brutal et pas encore stockés : relevés tout de suite.
  if (partage.reprendreFichier()) contexte.demandeReleve->reveiller();
}

// Both conditions count: an active share whose `url_base` is still empty falls back to the page's
// origin, so a link is never built on an empty address because of the server.
std::string baseDesLiens(Contexte& contexte, const std::string& originePage) {
  const json etat = partageWifi(contexte).etat();
  const std::string urlBase = texteDe(etat, "url_base");
  return etat.value("actif", false) && !urlBase.empty() ? urlBase : originePage;
}

// Does nothing while no store is open. Otherwise it synchronises directly in the calling thread,
// unlike the write callback, which only wakes the relevé.
void pousserChangements(Contexte& contexte) {
  if (contexte.magasin) synchroniserPartage(*contexte.magasin, partageWifi(contexte));
}

// An empty `snapshotJson` means the page supplied no snapshot: one is then built from the store,
// and a failure there stops the command before the server is touched.
Reponse demarrerServeurWifi(Contexte& contexte, const json& a, const Utilisateur& u) {
  std::string instantane = texteDe(a, "snapshotJson");
  if (instantane.empty()) {
    auto construit = equipe_magasin::construireInstantane(*contexte.magasin);
    if (!construit) return construit.echec();
    instantane = construit->dump();
  }
  // Must be read before demarrer, after which the share is active in both cases. Only a passage
  // from inactive to active is journalled, so a repeated start adds no entry.
  const bool dejaActif = partageWifi(contexte).actif();
  auto demarrage = partageWifi(contexte).demarrer(a.at("port").get<std::uint16_t>(), instantane);
  if (!demarrage) return demarrage.echec();
  json etat = std::move(*demarrage);
  const std::string urlBase = texteDe(etat, "url_base");
  if (!dejaActif) {
    auto entree = contexte.magasin->ajouterEntreeJournal(u.identifiant, "DEMARRAGE_WIFI_LOCAL", urlBase, "actif");
    if (!entree) return entree.echec();
  }
  // The server's own message is set aside before the field is overwritten, then appended after a
  // space if it is not empty.
  const std::string fichier = texteDe(etat, "message");
  etat["message"] = "Partage Wi-Fi local actif sur " + urlBase +
                    ". Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation." +
                    (fichier.empty() ? "" : " " + fichier);
  return etat;
}

Reponse arreterServeurWifi(Contexte& contexte, const json&, const Utilisateur& u) {
  // Read before arreter for the same reason: stopping a share that was already inactive gives the
  // same answer but writes no journal entry.
  const bool etaitActif = partageWifi(contexte).actif();
  partageWifi(contexte).arreter();
  if (etaitActif) {
    auto entree = contexte.magasin->ajouterEntreeJournal(u.identifiant, "ARRET_WIFI_LOCAL", "serveur_lan", "arrete");
    if (!entree) return entree.echec();
  }
  return json{{"message", "Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter."}};
}

Reponse etatServeurWifi(Contexte& contexte, const json&, const Utilisateur&) {
  json etat = partageWifi(contexte).etat();
  etat["changements"] = contexte.changementsWifi.load();
  return etat;
}

// Unlike at startup, the snapshot is required here: a missing key throws, and nothing is rebuilt
// from the store.
Reponse majSnapshotWifi(Contexte& contexte, const json& a, const Utilisateur&) {
  return partageWifi(contexte).majInstantane(a.at("snapshotJson").get<std::string>());
}

// The journal entry is written after the revocation, so a journal failure is reported even though
// the device has already been cut off.
Reponse revoquerSessionWifi(Contexte& contexte, const json& a, const Utilisateur& u) {
  const std::string jeton = a.at("token").get<std::string>();
  json session;
  // The state is copied before the revocation because the session's identifier and device label,
  // needed for the journal and the message, are looked up there by token.
  const json etat = partageWifi(contexte).etat();
  for (const auto& s : etat["sessions"])
    if (texte::egauxEnTempsConstant(texteDe(s, "token"), jeton)) session = s;
  partageWifi(contexte).revoquerSession(jeton);
  const std::string appareil = texteDe(session, "identifiant") + " (" + texteDe(session, "device_label") + ")";
  auto entree =
      contexte.magasin->ajouterEntreeJournal(u.identifiant, "REVOCATION_APPAREIL_WIFI", appareil, jeton.substr(0, 10));
  if (!entree) return entree.echec();
  return json{{"message", "Appareil « " + appareil + " » déconnecté et révoqué immédiatement."}};
}

}  // namespace natavia::hote
