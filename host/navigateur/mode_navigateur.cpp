// Routes du mode navigateur :
//
// | Méthode    | Chemin               | Réponse                                                          |
// |------------|----------------------|------------------------------------------------------------------|
// | GET, HEAD  | /<chemin d'asset>    | l'asset résolu (page par défaut), avec la politique de sécurité  |
// | POST       | /__hote/<commande>   | corps JSON des arguments -> {"ok":true,"resultat":…} ou {"ok":false,"erreur":…} |
//
// Le pont exige l'en-tête X-Natavia-Jeton égal au jeton du lancement et un en-tête
// Host exactement "127.0.0.1:<port>" (contre le rebinding DNS) : sinon 403, rien n'est exécuté.
#include "host/navigateur/mode_navigateur.h"

#include "core/produit/politique.h"
#include "crypto/aleatoire.h"
#include "crypto/comparaison.h"
#include "host/assets/catalogue.h"
#include "host/pont/commandes.h"

namespace natavia::hote {

namespace {

const std::string kPrefixePont = "/__hote/";

lan::ReponseHttp reponseJson(int statut, const json& valeur) {
  lan::ReponseHttp r;
  r.statut = statut;
  r.typeContenu = "application/json; charset=utf-8";
  r.corps = valeur.dump();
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
  r.corps = requete.methode == "HEAD" ? std::string() : asset->contenu;
  r.entetes.emplace_back("Content-Security-Policy", produit::politiqueSecurite(false));
  r.entetes.emplace_back("X-Content-Type-Options", "nosniff");
  return r;
}

}  // namespace

std::string ServeurNavigateur::adresse() const {
  return "http://127.0.0.1:" + std::to_string(serveur->port()) + "/#jeton=" + jeton;
}

lan::ReponseHttp traiterRequeteNavigateur(Contexte& contexte, const std::string& jeton, std::uint16_t port,
                                          const lan::RequeteHttp& requete) {
  if (requete.chemin.rfind(kPrefixePont, 0) == 0) {
    const bool autorise = requete.adresseDistante == "127.0.0.1" &&
                          requete.entete("host") == "127.0.0.1:" + std::to_string(port) &&
                          crypto::egauxEnTempsConstant(requete.entete("x-natavia-jeton"), jeton);
    if (!autorise) return reponseJson(403, {{"ok", false}, {"erreur", "Accès refusé : jeton ou hôte invalide."}});
    if (requete.methode != "POST")
      return reponseJson(405, {{"ok", false}, {"erreur", "Le pont n'accepte que la méthode POST."}});
    json arguments = requete.corps.empty() ? json::object() : json::parse(requete.corps, nullptr, false);
    if (arguments.is_discarded()) return reponseJson(400, {{"ok", false}, {"erreur", "Arguments JSON illisibles."}});
    const std::string commande = requete.chemin.substr(kPrefixePont.size());
    return reponseJson(200, executerCommande(contexte, commande, arguments).enveloppe());
  }
  if (requete.methode != "GET" && requete.methode != "HEAD") {
    lan::ReponseHttp r;
    r.statut = 405;
    r.corps = "Méthode non autorisée";
    return r;
  }
  return servirAsset(requete);
}

std::variant<ServeurNavigateur, std::string> demarrerModeNavigateur(Contexte& contexte, std::uint16_t port) {
  auto jeton = crypto::octetsAleatoiresHex(32);
  if (!jeton) return std::string("Source aléatoire du système indisponible.");
  auto partage = std::make_shared<std::uint16_t>(port);
  auto demarrage = lan::ServeurHttp::demarrer("127.0.0.1", port,
                                              [&contexte, jeton = *jeton, partage](const lan::RequeteHttp& requete) {
                                                return traiterRequeteNavigateur(contexte, jeton, *partage, requete);
                                              });
  if (auto* erreur = std::get_if<std::string>(&demarrage))
    return "Impossible d'ouvrir le port local du mode navigateur : " + *erreur;
  ServeurNavigateur resultat{std::move(std::get<0>(demarrage)), *jeton};
  *partage = resultat.serveur->port();
  return resultat;
}

}  // namespace natavia::hote
