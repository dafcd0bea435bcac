/*
 * Keeps one shared Wi-Fi state in memory, serves it over HTTP to other devices and exchanges
 * queued changes with the host. Changes are made under `verrou_`; the file content is deposited
 * under that same lock, and the wait for the disk happens after its release. Where several locks
 * are needed, the order is `verrouServeur_`, then `verrouSynchro_`, then `verrou_`; taking them in
 * another order could deadlock. Host calls and request threads meet only through this state and
 * the atomic `actif_`.
 */
#include "lan/wifi/serveur_wifi.h"

#include "core/api/lecture_json.h"
#include "core/wifi/adresse.h"
#include "core/wifi/copie.h"
#include "core/wifi/etat_par_defaut.h"
#include "core/wifi/mutations.h"

namespace natavia::lan {

namespace {

constexpr int kPortsEssayes = 10;

}  // namespace

LimitesHttp ServicesWifi::limitesWifi() {
  LimitesHttp l;
  l.tailleMaxEntete = 65535;
  l.connexionsMax = 256;
  // Un navigateur ouvre au plus six connexions vers un même serveur : un appareil qui
  // en garde davantage ne prive pas les autres.
  l.connexionsParClientMax = 32;
  l.delaiEntete = std::chrono::milliseconds(5000);
  l.inactiviteMax = std::chrono::milliseconds(5000);
  // Un corps de 4 Mio ou un gros instantané passent sur un Wi-Fi lent, tant que les octets circulent.
  l.delaiRequete = std::chrono::milliseconds(60000);
  l.delaiEcriture = std::chrono::milliseconds(60000);
  return l;
}

// `ecritures_` reads the member `services_`, not the parameter, which has already been moved from.
// This relies on `services_` being declared before `ecritures_` in the class.
PartageWifi::PartageWifi(ServicesWifi services) : services_(std::move(services)), ecritures_(services_.fichierEtat) {}

// The route handler captures `this`, so the server has to stop before the members it uses are
// destroyed.
PartageWifi::~PartageWifi() { arreter(); }

std::int64_t PartageWifi::maintenant() const {
  const std::int64_t ms = services_.maintenantMs();
  return ms < 0 ? 0 : ms;
}

std::uint64_t PartageWifi::deposerEtat() { return ecritures_.deposer(wifi::contenuFichierEtat(etat_)); }

// Keeps the last 32 characters of a fresh token: a 64-character token loses its first half. A
// missing source, a failed draw or a token of 32 characters or fewer gives an empty string.
std::string PartageWifi::nouvelleOperation() {
  const auto aleatoire = services_.nouveauJeton ? services_.nouveauJeton() : std::nullopt;
  return aleatoire && aleatoire->size() > 32 ? aleatoire->substr(aleatoire->size() - 32) : std::string();
}

std::string PartageWifi::chargerFichierEtat() {
  if (!services_.fichierEtat) return {};
  const auto lu = lireFichierEtat(*services_.fichierEtat, maintenant());
  // Sans fichier (premier démarrage, fichier mis de côté), la révision repart quand même au-dessus.
  wifi::reprendreFichierEtat(etat_, lu.contenu.value_or(nlohmann::json::object()), maintenant());
  return lu.message;
}

bool PartageWifi::reprendreFichier() {
  std::lock_guard verrou(verrou_);
  (void)chargerFichierEtat();
  return !etat_.mutations.empty() || !etat_.operationsEquipe.empty();
}

nlohmann::json PartageWifi::tirer() {
  nlohmann::json tirees;
  std::uint64_t depot = 0;
  {
    std::lock_guard verrou(verrou_);
    tirees = wifi::tirerMutations(etat_, maintenant());
    // Read under the same lock as the pull, so the number covers the deposits made before these
    // mutations were taken.
    depot = ecritures_.dernierDepot();
  }
  // Le magasin ne reçoit que ce qui est sur le disque : stockée puis absente du fichier après
  // un arrêt brutal, une mutation renvoyée par son appareil serait refusée comme un conflit.
  ecrire(depot);
  return tirees;
}

void PartageWifi::synchroniser(const LectureMagasin& lireMagasin, const nlohmann::json& acquittees) {
  std::lock_guard garde(verrouSynchro_);
  std::optional<std::int64_t> depuis;
  {
    std::lock_guard verrou(verrou_);
    // A negative revision leaves `depuis` empty, which asks for the whole store; 0 or more asks
    // only for what follows that revision.
    if (etat_.revisionMagasin >= 0) depuis = etat_.revisionMagasin;
  }
  // Le magasin est lu hors du verrou : les appareils continuent d'être servis pendant ce temps.
  nlohmann::json changements = nlohmann::json::object();
  if (actif_) {
    auto lus = lireMagasin(depuis);
    if (lus) changements = std::move(*lus);
  }
  // Set even when the share is off or the store read failed, so acknowledged operations are still
  // passed on.
  changements["acquittees"] = acquittees;
  std::optional<std::uint64_t> depot;
  {
    std::lock_guard verrou(verrou_);
    if (wifi::appliquerChangementsMagasin(etat_, changements)) depot = deposerEtat();
  }
  if (depot) ecrire(*depot);
}

Resultat<nlohmann::json> PartageWifi::demarrer(std::uint16_t port, const std::string& instantaneJson) {
  std::lock_guard garde(verrouServeur_);
  std::string message;
  {
    // Waits for a running synchronisation, whose changes were read against the copy about to be
    // replaced.
    std::lock_guard synchro(verrouSynchro_);
    std::lock_guard verrou(verrou_);
    const auto instantane = noyau::lireJson(instantaneJson);
    // Unreadable or null JSON is skipped here without an error, whereas `majInstantane` refuses
    // it.
    if (instantane.ok() && !instantane.valeur.is_null()) wifi::appliquerInstantane(etat_, instantane.valeur);
    message = chargerFichierEtat();
  }
  // When the share is already active, the call refreshes the state but keeps the current server,
  // and `port` is ignored.
  if (!actif_) {
    Routes routes{&PartageWifi::admettre, [this](const RequeteHttp& requete) { return traiter(requete); }};
    const std::uint16_t premier = port == 0 ? static_cast<std::uint16_t>(wifi::kPortParDefaut) : port;
    std::string erreur;
    // Stops at the first port that opens. From 65530, only 65530 to 65535 are tried, because the
    // bound prevents wrapping past 16 bits.
    for (int i = 0; i < kPortsEssayes && premier + i <= 65535 && !serveur_; ++i) {
      auto essai = ServeurHttp::demarrer(services_.adresseEcoute, static_cast<std::uint16_t>(premier + i), routes,
                                         services_.limites);
      if (auto* s = std::get_if<std::unique_ptr<ServeurHttp>>(&essai)) serveur_ = std::move(*s);
    }
    if (!serveur_) {
      // Port 0 lets the system choose a free port; the real number is read back from the server
      // below.
      auto essai = ServeurHttp::demarrer(services_.adresseEcoute, 0, routes, services_.limites);
      if (auto* e = std::get_if<std::string>(&essai))
        return Echec{Genre::Reseau, "Impossible d'ouvrir le port Wi-Fi local : " + *e};
      serveur_ = std::move(std::get<std::unique_ptr<ServeurHttp>>(essai));
    }
    // Une écoute restreinte à une adresse (boucle locale des essais) n'annonce qu'elle.
    const std::string ip = services_.adresseEcoute != "0.0.0.0" ? services_.adresseEcoute
                           : services_.adressesInterfaces       ? wifi::adresseAnnoncee(services_.adressesInterfaces())
                                                                : std::string("127.0.0.1");
    std::lock_guard verrou(verrou_);
    etat_.ip = ip;
    etat_.port = serveur_->port();
    actif_ = true;
  }
  std::lock_guard verrou(verrou_);
  auto etat = wifi::etatPartage(etat_, actif_, maintenant());
  if (!message.empty()) etat["message"] = message;
  return etat;
}

void PartageWifi::arreter() {
  std::lock_guard garde(verrouServeur_);
  // Lowered before the server stops, so a synchronisation that starts from here on no longer reads
  // the store.
  actif_ = false;
  if (serveur_) serveur_->arreter();
  serveur_.reset();
}

nlohmann::json PartageWifi::etat() {
  std::lock_guard verrou(verrou_);
  return wifi::etatPartage(etat_, actif_, maintenant());
}

Resultat<nlohmann::json> PartageWifi::majInstantane(const std::string& instantaneJson) {
  const auto instantane = noyau::lireJson(instantaneJson);
  if (!instantane.ok()) return Echec{Genre::ArgumentInvalide, "Snapshot JSON invalide : " + instantane.erreur};
  if (instantane.valeur.is_null()) return Echec{Genre::ArgumentInvalide, "Snapshot JSON invalide : texte vide."};
  std::lock_guard synchro(verrouSynchro_);
  std::lock_guard verrou(verrou_);
  wifi::appliquerInstantane(etat_, instantane.valeur);
  return nlohmann::json{{"ok", true}, {"revision", etat_.revision}};
}

void PartageWifi::revoquerSession(const std::string& jeton) {
  std::uint64_t depot = 0;
  {
    std::lock_guard verrou(verrou_);
    wifi::revoquerSessions(etat_, jeton);
    depot = deposerEtat();
  }
  ecrire(depot);
}

}  // namespace natavia::lan
