/*
 * Holds the decisions of an update check, working on values passed in: which addresses to ask,
 * whether a reply is a manifest, what must be verified in it and what to tell the user. The
 * manifest goes through lireManifeste, then controlerManifeste, which checks its form and hands
 * over the text, signature and digest to verify. The signature itself is not verified here.
 * bilanVerification serves twice: without a control result it may ask for one, and with it, it
 * gives the final answer.
 */
#include "core/mises_a_jour/manifeste.h"

#include <initializer_list>

#include "core/api/lecture_json.h"
#include "core/csv/base64.h"
#include "core/lecture/membres.h"
#include "core/mises_a_jour/versions.h"
#include "core/produit/constantes.h"
#include "core/texte/casse.h"

namespace natavia::maj {

using nlohmann::json;

namespace {

constexpr const char* kCheminWp = "/wp-json/orvane/v2/update/manifest";
constexpr const char* kCheminIndex = "/index.php?rest_route=/orvane/v2/update/manifest";

bool commencePar(std::string_view texte, std::string_view prefixe) {
  return texte.size() >= prefixe.size() && texte.compare(0, prefixe.size(), prefixe) == 0;
}

// Ni blanc, ni caractère de contrôle, ni barre inverse : curl les lirait à sa façon.
bool adresseSansPiege(std::string_view adresse) {
  // The loop reads unsigned char because a signed one would make bytes from 0x80 up negative, and
  // the first comparison would refuse them.
  for (unsigned char c : adresse)
    if (c <= 0x20 || c == 0x7F || c == '\\') return false;
  return true;
}

bool commenceParUnPrefixe(std::string_view adresse, std::string_view site, const std::vector<std::string>& chemins) {
  // An empty site would leave the host undefined, so nothing is accepted.
  if (site.empty() || !adresseSansPiege(adresse)) return false;
  // The path must follow the host at once. As the paths passed in start with "/", a longer host
  // that merely begins with the site's name doesn't match, nor does a port or another scheme.
  for (const std::string& hote : {std::string(site), "www." + std::string(site)})
    for (const auto& chemin : chemins)
      if (commencePar(adresse, "https://" + hote + chemin)) return true;
  return false;
}

bool estHexMinuscule(const std::string& t) {
  for (char c : t)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Trimming and lowering happen in this one place, so the format check, the signed text and the
// installation data use the same digest.
std::string empreinteDe(const json& manifeste) {
  return texte::enMinuscules(texte::rogner(lecture::texteDe(manifeste, "sha256_binaire")));
}

// A missing, textual or fractional code counts as "0", and that "0" enters the signed text.
std::string versionCode(const json& manifeste) {
  const json& code = lecture::membre(manifeste, "version_code");
  return code.is_number_integer() ? std::to_string(code.get<long long>()) : std::string("0");
}

constexpr const char* kHorsConnexion = "Connexion Internet indisponible pour le moment";
constexpr const char* kHorsConnexionSuite =
    ". Vous pouvez continuer à travailler normalement sans Internet et réessayer plus tard.";

std::string horsConnexion(std::string_view detail = {}) {
  std::string message = kHorsConnexion;
  if (!detail.empty()) message.append(" (").append(detail).append(")");
  return message + kHorsConnexionSuite;
}

// Le code de sortie de curl dans « curl: (60) … », sinon -1.
int codeCurl(std::string_view erreur) {
  // In "curl: (60) …" the brackets are at 6 and 9, which leaves the digits "60". The bounds accept
  // one to three digits; empty brackets or a longer content give -1.
  const std::size_t ouvrante = erreur.find('(');
  const std::size_t fermante = erreur.find(')', ouvrante);
  if (erreur.rfind("curl:", 0) != 0 || ouvrante == std::string_view::npos || fermante == std::string_view::npos ||
      fermante == ouvrante + 1 || fermante > ouvrante + 4)
    return -1;
  int code = 0;
  for (char c : erreur.substr(ouvrante + 1, fermante - ouvrante - 1)) {
    if (c < '0' || c > '9') return -1;
    code = code * 10 + (c - '0');
  }
  return code;
}

bool parmi(int code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

// The manifest is attached only when an update is available, so the page can't start an
// installation from a refused one.
json resultat(bool ok, bool disponible, const std::string& versionInstallee, const json& manifeste,
              const std::string& message) {
  json r = {
      {"ok", ok}, {"miseAJourDisponible", disponible}, {"versionActuelle", versionInstallee}, {"message", message}};
  const json& derniere = lecture::membre(manifeste, "latest_version");
  if (derniere.is_string()) r["derniereVersion"] = derniere;
  if (disponible) r["manifeste"] = manifeste;
  return r;
}

}  // namespace

// The prefix is removed whatever its case, then each run of other bytes becomes one dash: "X_Parc
// Auto" with prefix "x_" gives "parc-auto". Dashes at the ends are kept: "Parc (v2)" gives
// "parc-v2-".
std::string slugProduit(std::string_view identifiant, std::string_view prefixeEditeur) {
  std::string reste(identifiant);
  if (!prefixeEditeur.empty() && texte::enMinuscules(reste).rfind(texte::enMinuscules(prefixeEditeur), 0) == 0)
    reste.erase(0, prefixeEditeur.size());
  std::string slug;
  bool tiret = false;
  for (char c : reste) {
    const bool garde = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (garde) {
      slug += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      tiret = false;
    } else if (!tiret) {
      slug += '-';
      tiret = true;
    }
  }
  return slug;
}

// The direct route comes first, then the one through index.php, which already has a query and so
// continues with "&". Slug and version are inserted without escaping, so they must contain only
// characters a query accepts.
std::vector<std::string> adressesManifeste(const std::string& site, const std::string& slug,
                                           const std::string& versionInstallee) {
  const std::string requete = "app=" + slug + "&current=" + versionInstallee + "&platform=windows";
  std::vector<std::string> adresses;
  for (const std::string chemin : {kCheminWp, kCheminIndex})
    adresses.push_back("https://www." + site + chemin + (chemin.find('?') == std::string::npos ? "?" : "&") + requete);
  return adresses;
}

// This is a prefix test, so the query after the route is free.
bool adresseManifesteAutorisee(std::string_view adresse, std::string_view site) {
  return commenceParUnPrefixe(adresse, site, {kCheminWp, kCheminIndex});
}

// Any path on the site is accepted, over https only.
bool adresseTelechargementAutorisee(std::string_view adresse, std::string_view site) {
  return commenceParUnPrefixe(adresse, site, {"/"});
}

std::optional<std::string> decoderBase64Url(std::string_view texte) {
  std::string standard;
  std::size_t egal = 0;
  for (char c : texte) {
    if (c == '=') {
      ++egal;
      continue;
    }
    const bool alphabet =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    // Standard "+" and "/" are refused, as is any character after the first "=".
    if (!alphabet || egal > 0) return std::nullopt;
    standard += c == '-' ? '+' : c == '_' ? '/' : c;
  }
  // A length of 4n + 1 can't come from whole bytes. Padding may be absent, but if present it must
  // be exact: a 64-byte signature has 86 characters, so 86 or 88 pass and 87 doesn't.
  if (standard.size() % 4 == 1 || egal > 2 || (egal > 0 && (standard.size() + egal) % 4 != 0)) return std::nullopt;
  while (standard.size() % 4 != 0) standard += '=';
  return csv::decoderBase64(standard);
}

// Success means a 2xx status and a JSON object; whatever else arrives gives nullopt, and
// causeSansManifeste can then explain it.
std::optional<json> lireManifeste(int status, std::string_view corps) {
  if (status < 200 || status > 299 || corps.empty()) return std::nullopt;
  auto lu = noyau::lireJson(corps);
  if (!lu.ok() || !lu.valeur.is_object()) return std::nullopt;
  return std::move(lu.valeur);
}

// A curl error is explained before the status. Certificate refusals are kept apart from network
// failures, because telling the user to retry later would hide them. An error with no known code
// is returned as it is.
std::string causeSansManifeste(int status, std::string_view corps, std::string_view erreur) {
  if (!erreur.empty()) {
    const int code = codeCurl(erreur);
    // Poignée de main TLS, certificat du serveur, autorité ou épinglage refusés.
    if (parmi(code, {35, 51, 53, 54, 58, 59, 60, 64, 66, 77, 80, 82, 83, 90, 91}))
      return "Connexion sécurisée refusée : le certificat du site des mises à jour n'a pas pu être vérifié (" +
             std::string(erreur) + ").";
    if (code == 63) return kManifesteTropVolumineux;
    // Nom introuvable, connexion impossible ou coupée, délai dépassé.
    if (parmi(code, {5, 6, 7, 28, 52, 55, 56})) return horsConnexion(erreur);
    return std::string(erreur);
  }
  if (status != 0 && (status < 200 || status > 299))
    return "Le site des mises à jour a répondu par l'erreur HTTP " + std::to_string(status) + ".";
  // No status, no body and no error text is treated as being offline.
  if (status == 0 && corps.empty()) return horsConnexion();
  return "Réponse illisible du site des mises à jour : ce n'est pas un manifeste.";
}

// The checks stop at the first failure, which sets `raison`. `aVerifier` is filled only when all
// pass: 64 hexadecimal characters for the digest and 64 bytes for the signature.
ControleManifeste controlerManifeste(const json& manifeste) {
  ControleManifeste c;
  if (lecture::texteDe(manifeste, "statut_certification") != "CERTIFIEE_100_POURCENT") {
    c.raison = "Cette version n'est pas encore certifiée à 100 % par ORVANE.";
    return c;
  }
  const std::string empreinte = empreinteDe(manifeste);
  if (empreinte.size() != 64 || !estHexMinuscule(empreinte)) {
    c.raison = "Empreinte de sécurité SHA-256 absente ou invalide.";
    return c;
  }
  const auto signature = decoderBase64Url(texte::rogner(lecture::texteDe(manifeste, "signature_ed25519_v2")));
  if (!signature || signature->size() != 64) {
    c.raison = "Signature numérique Ed25519 absente ou tronquée.";
    return c;
  }
  c.aVerifier = ManifesteAVerifier{texteSigne(manifeste), *signature, empreinte};
  return c;
}

// The signature covers exactly these bytes, so field order, separators and the normalised digest
// must stay as the signing side writes them. Example: "parc|2.1.0|210|" followed by the digest.
std::string texteSigne(const json& manifeste) {
  return lecture::texteDe(manifeste, "slug") + "|" + lecture::texteDe(manifeste, "latest_version") + "|" +
         versionCode(manifeste) + "|" + empreinteDe(manifeste);
}

json bilanVerification(const json& manifeste, const json& controle, const std::string& versionInstallee,
                       const std::string& cause) {
  // Without a manifest the check has failed, and the given cause is preferred to the general
  // offline message.
  if (!manifeste.is_object())
    return resultat(false, false, versionInstallee, manifeste, cause.empty() ? horsConnexion() : cause);
  const json& derniere = lecture::membre(manifeste, "latest_version");
  // A reply without "ok" or without a version is a successful check with nothing to install.
  if (!lecture::vraiDe(manifeste, "ok") || !derniere.is_string()) {
    const std::string message = lecture::texteDe(manifeste, "message");
    return resultat(
        true, false, versionInstallee, manifeste,
        !message.empty() ? message : "Vous utilisez déjà la dernière version certifiée (" + versionInstallee + ").");
  }
  // An equal or older version ends here, before any control is requested.
  if (comparerVersions(derniere.get<std::string>(), versionInstallee) <= 0)
    return resultat(
        true, false, versionInstallee, manifeste,
        "Votre application est à jour (version " + versionInstallee + "). Vos données restent 100 % hors ligne.");
  // First pass: a newer version exists but has no control result yet. The caller runs the control
  // and calls again with its result.
  if (!controle.is_object()) return {{"aControler", true}};
  if (!lecture::vraiDe(controle, "valide")) {
    const std::string raison = lecture::texteDe(controle, "raison");
    return resultat(false, false, versionInstallee, manifeste,
                    raison.empty() ? "Mise à jour refusée par le contrôle de sécurité." : raison);
  }
  return resultat(true, true, versionInstallee, manifeste,
                  "La version " + derniere.get<std::string>() +
                      " est disponible et vérifiée (signature Ed25519 et empreinte SHA-256) : toutes vos données "
                      "seront conservées intégralement.");
}

std::string libelleVersion(const std::string& version) {
  if (!version.empty() && (version[0] == 'v' || version[0] == 'V')) return version;
  return "v" + version;
}

// A file name given by the manifest wins. Otherwise it is built, and "parc", "2.1.0" and platform
// "windows" end in "_parc_v2.1.0.exe"; another platform, or none, gives "apk".
json preparationInstallation(const json& manifeste, const std::string& slug) {
  const std::string version = lecture::texteDe(manifeste, "latest_version");
  const std::string extension = lecture::texteDe(manifeste, "platform") == "windows" ? "exe" : "apk";
  std::string nom = lecture::texteDe(manifeste, "filename");
  if (nom.empty()) nom = "ORVANE_" + slug + "_" + libelleVersion(version) + "." + extension;
  return {{"empreinte", empreinteDe(manifeste)},
          {"nomFichier", nom},
          {"url", lecture::texteDe(manifeste, "download_url")},
          {"version", version},
          {"libelleVersion", libelleVersion(version)}};
}

std::string nomInstalleur(const std::string& nettoye) {
  const std::string minuscules = texte::enMinuscules(nettoye);
  // The size test comes first because size() - 4 would wrap around on a shorter name. "Setup.EXE"
  // is kept as it is, and "setup" becomes "setup.exe".
  if (minuscules.size() >= 4 && minuscules.compare(minuscules.size() - 4, 4, ".exe") == 0) return nettoye;
  return nettoye + ".exe";
}

}  // namespace natavia::maj
