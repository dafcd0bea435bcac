// Manifeste de mise à jour : adresses du site de l'éditeur et listes d'adresses
// autorisées, lecture de la réponse, contrôles du manifeste avant la vérification de sa
// signature Ed25519 (faite par crypto/), bilan montré à l'écran et nom de l'installeur.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace natavia::maj {

// Identifiant sans le préfixe de l'éditeur (casse ignorée), suites hors [A-Za-z0-9] -> "-", minuscules.
std::string slugProduit(std::string_view identifiant, std::string_view prefixeEditeur);

// Les deux adresses du manifeste, hôte "www." + `site`, avec app, current et platform.
std::vector<std::string> adressesManifeste(const std::string& site, const std::string& slug,
                                           const std::string& versionInstallee);

bool adresseManifesteAutorisee(std::string_view adresse, std::string_view site);
bool adresseTelechargementAutorisee(std::string_view adresse, std::string_view site);

// Base64 à l'alphabet URL (RFC 4648 §5), "=" final facultatif ; tout autre caractère : rien.
std::optional<std::string> decoderBase64Url(std::string_view texte);

// Statut 200–299 et corps JSON objet : le manifeste ; sinon rien (l'adresse suivante est essayée).
std::optional<nlohmann::json> lireManifeste(int status, std::string_view corps);

inline constexpr const char* kManifesteTropVolumineux = "Manifeste trop volumineux (plus de 64 Ko) : refusé.";

// Pourquoi une réponse n'a pas donné de manifeste, dit à l'utilisateur : certificat refusé,
// réseau, taille, statut HTTP ou corps illisible. `erreur` : le texte du client HTTP
// (« curl: (<code>) … ») ou de l'hôte, vide quand une réponse est arrivée.
std::string causeSansManifeste(int status, std::string_view corps, std::string_view erreur);

struct ManifesteAVerifier {
  std::string texteSigne;  // "<slug>|<latest_version>|<version_code>|<empreinte>"
  std::string signature;   // 64 octets
  std::string empreinte;   // 64 chiffres hexadécimaux minuscules
};

// Contrôles 1 à 3 (certification, empreinte, signature décodée) : la raison du refus, ou de quoi vérifier.
struct ControleManifeste {
  std::optional<ManifesteAVerifier> aVerifier;
  std::string raison;
};
ControleManifeste controlerManifeste(const nlohmann::json& manifeste);

// Le texte que signe l'éditeur : "<slug>|<latest_version>|<version_code>|<empreinte>",
// l'empreinte rognée et en minuscules, version_code 0 quand il manque.
std::string texteSigne(const nlohmann::json& manifeste);

inline constexpr const char* kSignatureRefusee = "Signature numérique Ed25519 refusée par votre application.";

// Bilan d'une vérification : sans manifeste lu, la cause du dernier échec, sinon le message
// hors connexion ; `controle` ({valide, raison}) absent quand la signature reste à vérifier :
// {aControler:true}.
nlohmann::json bilanVerification(const nlohmann::json& manifeste, const nlohmann::json& controle,
                                 const std::string& versionInstallee, const std::string& cause = "");

// "v2.10.0" pour "2.10.0" comme pour "v2.10.0".
std::string libelleVersion(const std::string& version);

// Étapes de l'installation : {empreinte, nomFichier, url, version, libelleVersion}.
nlohmann::json preparationInstallation(const nlohmann::json& manifeste, const std::string& slug);

// Nom de l'installeur, ".exe" ajouté s'il n'y est pas (casse ignorée) ; `nettoye` : nom déjà nettoyé.
std::string nomInstalleur(const std::string& nettoye);

}  // namespace natavia::maj
