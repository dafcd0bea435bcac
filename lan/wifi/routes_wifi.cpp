// Table des routes du serveur Wi-Fi. Chemins comparés exactement après décodage des
// %XX, méthodes en capitales. Chaque réponse : Content-Type, Content-Length,
// Cache-Control: no-store, Connection: close ; corps JSON compacts.
//
// Accès, contrôlé une fois par `traiter` avant la route, sous le verrou de l'état que la route
// garde ensuite : « session » un jeton porteur (Authorization: Bearer) d'une session valide,
// sinon 401 avec le message du contrôle de session ; « écriture » une session dont le compte a
// un rôle qui écrit, sinon 403 "Rôle Lecteur : accès strictement en lecture seule.".
//
// | Méthode | Chemin               | Accès              | Requête                            | Succès                                         |
// |---------|----------------------|--------------------|------------------------------------|------------------------------------------------|
// | OPTIONS | tout chemin          | —                  | —                                  | 204 text/plain vide                            |
// | GET     | /api/wifi/info       | —                  | —                                  | 200 {mode_principal, app_nom, app_version, structure_nom, revision} |
// | GET     | /api/wifi/salt       | —                  | ?identifiant=                      | 200 {ok, sel_hex, a_mot_de_passe, premier_acces} |
// | POST    | /api/wifi/rejoindre  | — (essais limités) | {code, device_label}               | 200 {ok, identifiant, nom_complet, role, premier_acces, a_mot_de_passe, sel_hex} |
// | POST    | /api/wifi/login      | — (essais limités) | {identifiant, pin_hash_hex, mot_de_passe_hash_hex, code_invite, nouveau_sel_hex, nouveau_pin_hash_hex, nouveau_mdp_hash_hex, device_label} | 200 {ok, token, compte, structure, revision} |
// | GET     | /api/wifi/snapshot   | session            | ?depuis=<révision> ou If-None-Match: "<révision>", facultatifs | 200 {ok, revision, structure, compte, tables, tombstones} + ETag ; avec `depuis` connu de la copie : 200 {ok, revision, depuis, structure, compte, tables (fiches écrites depuis), tombstones ({table, id} retirées depuis)} ; 304 sans corps si la révision n'a pas changé |
// | POST    | /api/wifi/mutate     | écriture           | {op_uuid, type, table, record, id, base_version, force} | 200 {ok, record, revision}, {ok, revision} ou {ok, idempotent:true, revision} |
// | POST    | /api/wifi/pdf        | session            | {options} (OptionsDocument)        | 200 application/pdf                            |
// | POST    | /api/wifi/logout     | — (jeton facultatif, révoqué s'il est connu) | —        | 200 {ok:true}                                  |
// | GET/HEAD | tout autre chemin   | —                  | —                                  | la page marquée, ou un fichier de l'interface  |
// | autre   | tout autre chemin    | —                  | —                                  | 405 text/plain "Method Not Allowed"            |
//
// Échecs JSON {"ok":false,"erreur":…} : salt 403 "Ce compte a été révoqué par le Propriétaire.",
// 404 "Identifiant collaborateur introuvable sur l'appareil maître." ; rejoindre 404 "Code
// d'invitation introuvable sur l'appareil maître.", 400 "Cette invitation a déjà été utilisée.",
// 400 "Cette invitation a été annulée.", 400 "Cette invitation de 15 minutes a expiré. Demandez-en
// une nouvelle au propriétaire.", 404 "Compte collaborateur associé introuvable.", 403 "Ce compte
// collaborateur a été révoqué." ; login 401 "Identifiant introuvable sur l'appareil maître.", 403
// "Ce compte collaborateur a été révoqué par le Propriétaire.", 401 "Code PIN incorrect.", 401 "Mot
// de passe incorrect.", 400 "Premier accès : …" ; snapshot 401 avec le message du contrôle de
// session ("Jeton de session manquant.", "Session inconnue ou expirée.", "Session révoquée par le
// Propriétaire.", "Session expirée (durée maximale de 24 heures atteinte).", "Session expirée après
// 5 minutes d'inactivité.", "Compte collaborateur introuvable.", "Ce compte a été révoqué par le
// Propriétaire.") ; mutate 401 (contrôle de session), 403 "Rôle Lecteur : accès strictement en
// lecture seule." (accès), 403 "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.",
// 400 "Paramètres de mutation incomplets (table/op_uuid).", 400 "Type de mutation inconnu.", 400
// "Table de module inconnue : « <table> ».", 400 "Version de départ invalide : un entier positif ou
// nul est attendu (base_version).", 400 "Identifiant à supprimer manquant.", 400 "Enregistrement
// manquant.", 400 "Identifiant d'enregistrement manquant.", 409 {ok:false, conflit:true, erreur:
// "Conflit de version : cette fiche a été modifiée ailleurs.", current, revision} ; pdf 401
// (contrôle de session), 400 "Document PDF invalide : un objet options est attendu.". Fichiers : 404 text/plain "Not Found" (nom contenant ".." ou introuvable),
// "index.html introuvable". Corps annoncé au-delà de 4 Mio : 413 sans lecture du corps.
//
// Avant toute route, sur l'en-tête seul : un Host qui n'est pas une adresse IPv4 littérale
// suivie du port du serveur reçoit 421 "Adresse du serveur non reconnue : ouvrez le lien
// du partage Wi-Fi (adresse IP et port de l'appareil principal)." (lan/http/hote.h).
//
// Essais limités (core/wifi/limitation.h) : connexions comptées par adresse du client et
// identifiant, jonctions par adresse du client ; les échecs comptés sont les 401 d'une
// connexion et les 404 d'une jonction. Pendant l'attente, l'essai n'est pas examiné : 429
// "Trop de tentatives : réessayez dans <n> s." avec Retry-After: <n>.
#include <functional>
#include <string_view>

#include "core/api/lecture_json.h"
#include "core/texte/casse.h"
#include "core/wifi/acces.h"
#include "core/wifi/copie.h"
#include "core/wifi/limitation.h"
#include "core/wifi/mutations.h"
#include "core/wifi/pages.h"
#include "lan/http/hote.h"
#include "lan/wifi/serveur_wifi.h"

namespace natavia::lan {

namespace {

ReponseHttp reponseJson(int statut, const nlohmann::json& corps) {
  ReponseHttp r;
  r.statut = statut;
  r.typeContenu = "application/json; charset=utf-8";
  r.corps = noyau::ecrireJson(corps);
  return r;
}

ReponseHttp reponseApi(const wifi::ReponseApi& r) { return reponseJson(r.statut, r.corps); }

// Un essai limité : refusé sans être examiné pendant l'attente de sa clé ; un échec
// (`statutEchec`) l'allonge, une réussite l'efface. L'appelant tient le verrou.
ReponseHttp essaiLimite(wifi::LimiteurEssais& limiteur, const std::string& cle, std::int64_t maintenantMs,
                        int statutEchec, const std::function<wifi::ReponseApi()>& essai) {
  if (const auto attente = limiteur.attente(cle, maintenantMs); attente > 0) {
    auto reponse = reponseApi(wifi::refus(429, wifi::messageTropDeTentatives(attente)));
    reponse.entetes.emplace_back("Retry-After", std::to_string(wifi::secondesDAttente(attente)));
    return reponse;
  }
  const auto r = essai();
  if (r.statut == statutEchec) limiteur.echec(cle, maintenantMs);
  if (r.statut == 200) limiteur.reussite(cle);
  return reponseApi(r);
}

ReponseHttp reponseTexteSimple(int statut, std::string corps) {
  ReponseHttp r;
  r.statut = statut;
  r.typeContenu = "text/plain";
  r.corps = std::move(corps);
  return r;
}

// Corps illisible ou trop imbriqué : un objet vide, qui mène aux messages de validation.
nlohmann::json corpsJson(const RequeteHttp& requete) {
  auto lu = noyau::lireJson(requete.corps);
  return lu.ok() && lu.valeur.is_object() ? std::move(lu.valeur) : nlohmann::json::object();
}

std::string jetonDe(const RequeteHttp& requete) { return wifi::jetonPorteur(requete.entete("authorization")); }

constexpr const char* kSansAleatoire = "Source aléatoire du système indisponible : connexion impossible.";

// Assemblée pas à pas : « "\"" + std::string » fait croire à GCC 12 (-O3) à un chevauchement de copie.
std::string etiquette(std::uint64_t revision) {
  std::string texte(1, '"');
  texte += std::to_string(revision);
  texte += '"';
  return texte;
}

bool correspond(const std::string& ifNoneMatch, std::uint64_t revision) {
  const std::string attendu = etiquette(revision);
  std::size_t debut = 0;
  while (debut <= ifNoneMatch.size()) {
    const auto fin = std::min(ifNoneMatch.find(',', debut), ifNoneMatch.size());
    const std::string valeur = texte::rogner(ifNoneMatch.substr(debut, fin - debut));
    if (valeur == attendu || valeur == std::to_string(revision) || valeur == "W/" + attendu) return true;
    debut = fin + 1;
  }
  return false;
}

// ?depuis=<révision> : un entier décimal, sinon rien (l'instantané complet).
std::optional<std::uint64_t> revisionDemandee(const std::string& requete) {
  const std::string texte = wifi::valeurRequete(requete, "depuis");
  if (texte.empty() || texte.size() > 19 || texte.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  return std::stoull(texte);
}

}  // namespace

Admission PartageWifi::admettre(const RequeteHttp& entete) {
  if (!hoteAutorise(entete.entete("host"), entete.portLocal))
    return Admission::refuser(reponseApi(wifi::refus(
        421,
        "Adresse du serveur non reconnue : ouvrez le lien du partage Wi-Fi (adresse IP et port de l'appareil "
        "principal).")));
  return Admission::accepter(kCorpsMaxWifi);
}

const std::vector<PartageWifi::Route>& PartageWifi::routes() {
  static const std::vector<Route> table = {
      {"GET", "/api/wifi/info", Acces::Libre, &PartageWifi::info},
      {"GET", "/api/wifi/salt", Acces::Libre, &PartageWifi::sel},
      {"POST", "/api/wifi/rejoindre", Acces::Libre, &PartageWifi::rejoindre},
      {"POST", "/api/wifi/login", Acces::Libre, &PartageWifi::login},
      {"GET", "/api/wifi/snapshot", Acces::Session, &PartageWifi::instantane},
      {"POST", "/api/wifi/mutate", Acces::Ecriture, &PartageWifi::mutation},
      {"POST", "/api/wifi/pdf", Acces::Session, &PartageWifi::pdf},
      {"POST", "/api/wifi/logout", Acces::Libre, &PartageWifi::logout},
  };
  return table;
}

ReponseHttp PartageWifi::traiterRoute(const Route& route, const RequeteHttp& requete) {
  // Le corps est lu avant le verrou.
  Demande demande{requete, corpsJson(requete), std::unique_lock(verrou_, std::defer_lock), nlohmann::json(), 0};
  if (route.acces != Acces::Libre) {
    demande.verrou.lock();
    demande.maintenantMs = maintenant();
    auto controle = wifi::controlerSession(etat_, jetonDe(requete), demande.maintenantMs);
    if (auto* message = std::get_if<std::string>(&controle)) return reponseApi(wifi::refus(401, *message));
    demande.compte = std::move(std::get<nlohmann::json>(controle));
    if (route.acces == Acces::Ecriture && !wifi::compteQuiEcrit(demande.compte))
      return reponseApi(wifi::refus(403, wifi::kRefusLectureSeule));
  }
  return (this->*(route.traiter))(demande);
}

ReponseHttp PartageWifi::traiter(const RequeteHttp& requete) {
  ReponseHttp reponse;
  if (requete.methode == "OPTIONS") {
    reponse = reponseTexteSimple(204, "");
  } else {
    const Route* route = nullptr;
    for (const auto& r : routes())
      if (requete.methode == r.methode && requete.chemin == r.chemin) route = &r;
    if (route)
      reponse = traiterRoute(*route, requete);
    else if (requete.methode == "GET" || requete.methode == "HEAD")
      reponse = pageOuFichier(requete);
    else
      reponse = reponseTexteSimple(405, "Method Not Allowed");
  }
  reponse.entetes.emplace_back("Cache-Control", "no-store");
  return reponse;
}

ReponseHttp PartageWifi::info(Demande&) {
  std::lock_guard verrou(verrou_);
  return reponseApi(wifi::informations(etat_));
}

ReponseHttp PartageWifi::sel(Demande& demande) {
  std::lock_guard verrou(verrou_);
  return reponseApi(wifi::selDuCompte(etat_, demande.requete.requete));
}

ReponseHttp PartageWifi::rejoindre(Demande& demande) {
  const std::string operation = nouvelleOperation();
  if (operation.empty()) return reponseApi(wifi::refus(500, kSansAleatoire));
  const std::string cle = wifi::cleEssai("jonction", demande.requete.adresseDistante, "");
  std::optional<std::uint64_t> depot;
  ReponseHttp reponse;
  {
    std::lock_guard verrou(verrou_);
    const auto maintenantMs = maintenant();
    reponse = essaiLimite(limiteur_, cle, maintenantMs, 404, [&] {
      auto r = wifi::rejoindre(etat_, demande.corps, maintenantMs, operation);
      if (r.sauverEtat) depot = deposerEtat();
      return r;
    });
  }
  apresChangement(depot);
  return reponse;
}

ReponseHttp PartageWifi::login(Demande& demande) {
  const auto& corps = demande.corps;
  const auto jeton = services_.nouveauJeton ? services_.nouveauJeton() : std::nullopt;
  const std::string operation = nouvelleOperation();
  if (!jeton || operation.empty()) return reponseApi(wifi::refus(500, kSansAleatoire));
  const std::string cle =
      wifi::cleEssai("connexion", demande.requete.adresseDistante, wifi::identifiantDeConnexion(corps));
  std::optional<std::uint64_t> depot;
  ReponseHttp reponse;
  {
    std::lock_guard verrou(verrou_);
    const auto maintenantMs = maintenant();
    reponse = essaiLimite(limiteur_, cle, maintenantMs, 401, [&] {
      auto r = wifi::connecter(etat_, corps, *jeton, maintenantMs, operation);
      if (r.sauverEtat) depot = deposerEtat();
      return r;
    });
  }
  apresChangement(depot);
  return reponse;
}

ReponseHttp PartageWifi::instantane(Demande& demande) {
  const RequeteHttp& requete = demande.requete;
  const std::uint64_t revision = etat_.revision;
  const auto depuis = revisionDemandee(requete.requete);
  if (correspond(requete.entete("if-none-match"), revision) || depuis == revision) {
    ReponseHttp r = reponseJson(304, nullptr);
    r.corps.clear();
    r.entetes.emplace_back("ETag", etiquette(revision));
    return r;
  }
  nlohmann::json compte = wifi::vuePubliqueCompte(demande.compte);
  if (auto changements = depuis ? wifi::changementsDepuis(etat_, *depuis) : std::nullopt) {
    (*changements)["ok"] = true;
    (*changements)["revision"] = revision;
    (*changements)["depuis"] = *depuis;
    (*changements)["structure"] = etat_.structure;
    (*changements)["compte"] = std::move(compte);
    ReponseHttp r = reponseJson(200, *changements);
    r.entetes.emplace_back("ETag", etiquette(revision));
    return r;
  }
  // Les tables ne sont écrites qu'une fois par révision, quel que soit le nombre d'appareils.
  if (revisionServie_ != revision || !donneesServies_) {
    donneesServies_ = std::make_shared<const std::string>(
        ",\"structure\":" + noyau::ecrireJson(etat_.structure) + ",\"tables\":" + noyau::ecrireJson(etat_.tables) +
        ",\"tombstones\":" + noyau::ecrireJson(etat_.tombstones) + "}");
    revisionServie_ = revision;
  }
  const std::shared_ptr<const std::string> donnees = donneesServies_;
  demande.verrou.unlock();
  ReponseHttp r;
  r.typeContenu = "application/json; charset=utf-8";
  const std::string tete =
      "{\"ok\":true,\"revision\":" + std::to_string(revision) + ",\"compte\":" + noyau::ecrireJson(compte);
  r.corps.reserve(tete.size() + donnees->size());
  r.corps.append(tete).append(*donnees);
  r.entetes.emplace_back("ETag", etiquette(revision));
  return r;
}

ReponseHttp PartageWifi::mutation(Demande& demande) {
  const wifi::ReponseApi r = wifi::appliquerMutation(etat_, demande.compte, demande.corps, demande.maintenantMs);
  const std::optional<std::uint64_t> depot = r.sauverEtat ? std::optional(deposerEtat()) : std::nullopt;
  demande.verrou.unlock();
  apresChangement(depot);
  return reponseApi(r);
}

void PartageWifi::apresChangement(std::optional<std::uint64_t> depot) {
  if (!depot) return;
  // Le changement est sur le disque avant la réponse : un arrêt brutal ne perd rien d'accepté.
  ecrire(*depot);
  if (services_.surMutation) services_.surMutation();
}

ReponseHttp PartageWifi::pdf(Demande& demande) {
  demande.verrou.unlock();
  const auto& corps = demande.corps;
  if (!corps.contains("options") || !corps["options"].is_object() || !services_.rendrePdf)
    return reponseApi(wifi::refus(400, "Document PDF invalide : un objet options est attendu."));
  // Le rendu se fait hors verrou : il ne lit rien de l'état.
  ReponseHttp r;
  r.typeContenu = "application/pdf";
  r.corps = services_.rendrePdf(corps["options"]);
  return r;
}

ReponseHttp PartageWifi::logout(Demande& demande) {
  const std::string jeton = jetonDe(demande.requete);
  wifi::ReponseApi r;
  std::uint64_t depot = 0;
  {
    std::lock_guard verrou(verrou_);
    r = wifi::deconnecter(etat_, jeton);
    depot = deposerEtat();
  }
  ecrire(depot);
  return reponseApi(r);
}

ReponseHttp PartageWifi::pageOuFichier(const RequeteHttp& requete) {
  const auto resoudre = [this](const std::string& nom) {
    return services_.resoudreFichier ? services_.resoudreFichier(nom) : std::nullopt;
  };
  if (!wifi::estCheminDePage(requete.chemin)) {
    const auto nom = wifi::nomDeFichier(requete.chemin);
    if (!nom) return reponseTexteSimple(404, "Not Found");
    auto fichier = resoudre(*nom);
    if (!fichier) return reponseTexteSimple(404, "Not Found");
    ReponseHttp r;
    r.typeContenu = std::move(fichier->typeContenu);
    r.corps = std::move(fichier->contenu);
    return r;
  }
  const auto page = resoudre("index.html");
  if (!page) return reponseTexteSimple(404, "index.html introuvable");
  ReponseHttp r;
  r.typeContenu = "text/html; charset=utf-8";
  r.corps = wifi::marquerPage(texte::versUtf8(texte::versPointsDeCode(page->contenu)));
  return r;
}

}  // namespace natavia::lan
