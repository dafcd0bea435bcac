// Routes du mode navigateur :
//
// | Méthode    | Chemin               | Réponse                                                          |
// |------------|----------------------|------------------------------------------------------------------|
// | GET, HEAD  | /<chemin d'asset>    | l'asset résolu (page par défaut), avec la politique de sécurité  |
// | POST       | /__hote/<commande>   | corps JSON des arguments -> {"ok":true,"resultat":…} ou {"ok":false,"erreur":…} |
// | POST       | /__fenetre/presence  | {"visible":bool} : la page de la fenêtre Windows vit -> 204 (404 hors fenêtre) |
// | POST       | /__fenetre/depart    | la page se ferme ou se recharge -> 204 (404 hors fenêtre)        |
// | autre      | tout chemin          | 405 "Méthode non autorisée"                                      |
//
// Tout se décide sur l'en-tête, avant de lire le corps. Le pont exige un pair 127.0.0.1,
// l'en-tête X-Natavia-Jeton égal au jeton du lancement et un en-tête Host exactement
// "127.0.0.1:<port>" (contre le rebinding DNS) : sinon 403 "Accès refusé : jeton ou
// hôte invalide.", rien n'est lu ni exécuté. /__fenetre/ est gardé de la même façon. Autres refus du pont (JSON {"ok":false}) :
// 405 "Le pont n'accepte que la méthode POST." ; 413 "Requête trop volumineuse pour le
// pont." ; 400 "Arguments illisibles : <raison>" (JSON mal formé ou trop imbriqué).
#include "host/navigateur/mode_navigateur.h"

#include <atomic>
#include <chrono>

#include "core/api/lecture_json.h"
#include "core/produit/politique.h"
#include "core/texte/secrets.h"
#include "crypto/aleatoire.h"
#include "host/assets/catalogue.h"
#include "host/pont/commandes.h"
#include "lan/http/hote.h"

namespace natavia::hote {

namespace {

const std::string kPrefixePont = "/__hote/";
const std::string kPrefixeFenetre = "/__fenetre/";
// Le plus gros corps du pont est un fichier en Base64 (export, sauvegarde, import CSV).
constexpr std::size_t kCorpsMaxPont = 64u * 1024u * 1024u;
// Un battement de présence tient en quelques octets : {"visible":false}.
constexpr std::size_t kCorpsMaxPresence = 256;
// Sauf un paquet à importer, lu en texte : l'échappement JSON de ses fins de ligne s'ajoute
// à sa taille. Une sauvegarde à restaurer arrive, elle, par morceaux de taille ordinaire.
constexpr std::size_t kCorpsMaxPaquet = std::size_t{320} * 1024 * 1024;

std::size_t corpsMaxDe(const std::string& chemin) {
  return chemin == kPrefixePont + "importer_paquet_sync" ? kCorpsMaxPaquet : kCorpsMaxPont;
}

lan::ReponseHttp reponseJson(int statut, const json& valeur) {
  lan::ReponseHttp r;
  r.statut = statut;
  r.typeContenu = "application/json; charset=utf-8";
  r.corps = noyau::ecrireJson(valeur);
  r.entetes.emplace_back("Cache-Control", "no-store");
  return r;
}

lan::ReponseHttp servirAsset(const lan::RequeteHttp& requete) {
  const std::string nom = requete.chemin.size() > 1 ? requete.chemin.substr(1) : std::string();
  const auto asset = resoudreAsset(nom);
  lan::ReponseHttp r;
  if (!asset) {
    r.statut = 404;
    r.corps = "Introuvable";
    return r;
  }
  r.typeContenu = asset->typeContenu;
  r.corps = std::move(asset->contenu);
  r.entetes.emplace_back("Content-Security-Policy", produit::politiqueSecurite(false));
  r.entetes.emplace_back("X-Content-Type-Options", "nosniff");
  return r;
}

lan::ReponseHttp signalerPresence(Contexte& contexte, const lan::RequeteHttp& requete) {
  const auto maintenant = std::chrono::steady_clock::now();
  const std::string quoi = requete.chemin.substr(kPrefixeFenetre.size());
  if (!contexte.presence || (quoi != "presence" && quoi != "depart")) return lan::reponseTexte(404, "Introuvable");
  if (quoi == "depart") {
    contexte.presence->depart(maintenant);
  } else {
    // Faute d'indication lisible, la page est tenue pour visible : la patience la plus courte.
    bool visible = true;
    const auto corps = noyau::lireJson(requete.corps);
    if (corps.ok() && corps.valeur.is_object()) {
      const auto it = corps.valeur.find("visible");
      if (it != corps.valeur.end() && it->is_boolean()) visible = it->get<bool>();
    }
    contexte.presence->battement(maintenant, visible);
  }
  return lan::reponseTexte(204, "");
}

}  // namespace

std::string ServeurNavigateur::adresse() const {
  return "http://127.0.0.1:" + std::to_string(serveur->port()) + "/#jeton=" + jeton;
}

lan::Admission admettreRequeteNavigateur(const std::string& jeton, std::uint16_t port, const lan::RequeteHttp& entete) {
  const bool fenetre = entete.chemin.rfind(kPrefixeFenetre, 0) == 0;
  if (fenetre || entete.chemin.rfind(kPrefixePont, 0) == 0) {
    const std::size_t corpsMax = fenetre ? kCorpsMaxPresence : corpsMaxDe(entete.chemin);
    const bool autorise = entete.adresseDistante == "127.0.0.1" &&
                          lan::hoteAutorise(entete.entete("host"), port, {"127.0.0.1"}) &&
                          texte::egauxEnTempsConstant(entete.entete("x-natavia-jeton"), jeton);
    if (!autorise)
      return lan::Admission::refuser(
          reponseJson(403, enveloppeEchec({Genre::IdentificationRefusee, "Accès refusé : jeton ou hôte invalide."})));
    if (entete.methode != "POST")
      return lan::Admission::refuser(
          reponseJson(405, enveloppeEchec({Genre::ArgumentInvalide, "Le pont n'accepte que la méthode POST."})));
    if (entete.longueurCorps > corpsMax)
      return lan::Admission::refuser(
          reponseJson(413, enveloppeEchec({Genre::ArgumentInvalide, "Requête trop volumineuse pour le pont."})));
    return lan::Admission::accepter(corpsMax);
  }
  if (entete.methode != "GET" && entete.methode != "HEAD")
    return lan::Admission::refuser(lan::reponseTexte(405, "Méthode non autorisée"));
  return lan::Admission::accepter(0);
}

lan::ReponseHttp traiterRequeteNavigateur(Contexte& contexte, const lan::RequeteHttp& requete) {
  if (requete.chemin.rfind(kPrefixeFenetre, 0) == 0) return signalerPresence(contexte, requete);
  if (requete.chemin.rfind(kPrefixePont, 0) != 0) return servirAsset(requete);
  const auto arguments = noyau::lireJson(requete.corps);
  if (!arguments.ok())
    return reponseJson(
        400, enveloppeEchec({Genre::ArgumentInvalide, "Arguments illisibles : " + arguments.erreur, arguments.cause}));
  const std::string commande = requete.chemin.substr(kPrefixePont.size());
  return reponseJson(200, enveloppe(executerCommande(contexte, commande, arguments.valeur)));
}

Resultat<ServeurNavigateur> demarrerModeNavigateur(Contexte& contexte, std::uint16_t port) {
  auto jeton = crypto::octetsAleatoiresHex(32);
  if (!jeton) return Echec{Genre::Interne, "Source aléatoire du système indisponible."};
  // Le port réel n'est connu qu'après l'écoute ; les fils de connexion le lisent.
  auto partage = std::make_shared<std::atomic<std::uint16_t>>(port);
  lan::Routes routes{
      [jeton = *jeton, partage](const lan::RequeteHttp& entete) {
        return admettreRequeteNavigateur(jeton, *partage, entete);
      },
      [&contexte](const lan::RequeteHttp& requete) { return traiterRequeteNavigateur(contexte, requete); }};
  auto demarrage = lan::ServeurHttp::demarrer("127.0.0.1", port, std::move(routes));
  if (auto* erreur = std::get_if<std::string>(&demarrage))
    return Echec{Genre::Interne, "Impossible d'ouvrir le port local du mode navigateur : " + *erreur};
  ServeurNavigateur resultat{std::move(std::get<0>(demarrage)), *jeton};
  *partage = resultat.serveur->port();
  return resultat;
}

}  // namespace natavia::hote
