#include "lan/http/connexion.h"

#include <algorithm>
#include <vector>

namespace natavia::lan {

namespace {

using Horloge = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::size_t kMorceauEntete = 4096;
constexpr std::size_t kMorceauCorps = 64 * 1024;
// Après une réponse envoyée sans lire le corps, on lit un peu ce qui arrive encore :
// fermer avec des octets non lus ferait perdre la réponse au client.
constexpr std::size_t kVidangeMax = 256 * 1024;
constexpr milliseconds kDelaiVidange{500};

// Attente permise avant l'échéance, bornée par l'inactivité tolérée.
milliseconds attentePermise(Horloge::time_point echeance, milliseconds inactivite) {
  const auto reste = std::chrono::duration_cast<milliseconds>(echeance - Horloge::now());
  return std::max(milliseconds(0), std::min(reste, inactivite));
}

bool envoyer(const reseau::Socket& socket, const std::string& donnees, Horloge::time_point echeance,
             milliseconds inactivite) {
  std::size_t envoye = 0;
  while (envoye < donnees.size()) {
    const auto attente = attentePermise(echeance, inactivite);
    if (attente.count() == 0) return false;
    const long n = reseau::ecrire(socket, donnees.data() + envoye, donnees.size() - envoye, attente);
    if (n <= 0) return false;
    envoye += static_cast<std::size_t>(n);
  }
  return true;
}

void repondre(const reseau::Socket& socket, const LimitesHttp& limites, const RequeteHttp& requete,
              const ReponseHttp& reponse, bool corpsLu) {
  const auto echeance = Horloge::now() + limites.delaiEcriture;
  const bool envoye = envoyer(socket, serialiserEntete(reponse), echeance, limites.inactiviteMax) &&
                      (requete.methode == "HEAD" || envoyer(socket, reponse.corps, echeance, limites.inactiviteMax));
  if (!envoye) return;
  reseau::fermerEcriture(socket);
  if (corpsLu) return;
  char tampon[kMorceauEntete];
  const auto fin = Horloge::now() + kDelaiVidange;
  for (std::size_t lu = 0; lu < kVidangeMax;) {
    const auto attente = attentePermise(fin, kDelaiVidange);
    if (attente.count() == 0) return;
    const long n = reseau::lire(socket, tampon, sizeof tampon, attente);
    if (n <= 0) return;
    lu += static_cast<std::size_t>(n);
  }
}

// Lit jusqu'à la fin de l'en-tête ; renvoie sa longueur (sans la ligne vide),
// ou nullopt si le client se tait, ferme, ou dépasse la taille permise (statut 431).
std::optional<std::size_t> lireEntete(const reseau::Socket& socket, const LimitesHttp& limites,
                                      const std::function<void()>& premierOctet, std::string& brut, int& statut) {
  const auto echeance = Horloge::now() + limites.delaiEntete;
  char tampon[kMorceauEntete];
  std::size_t dejaCherche = 0;
  while (true) {
    const auto fin = brut.find("\r\n\r\n", dejaCherche);
    // La limite porte sur l'en-tête lui-même, quelle que soit la façon dont les octets arrivent.
    if (fin != std::string::npos && fin <= limites.tailleMaxEntete) return fin;
    if (fin != std::string::npos || brut.size() >= limites.tailleMaxEntete + 4) {
      statut = 431;
      return std::nullopt;
    }
    dejaCherche = brut.size() < 3 ? 0 : brut.size() - 3;
    const auto attente = attentePermise(echeance, limites.inactiviteMax);
    if (attente.count() == 0) return std::nullopt;
    const long n = reseau::lire(socket, tampon, sizeof tampon, attente);
    if (n <= 0) return std::nullopt;
    if (brut.empty()) premierOctet();
    brut.append(tampon, static_cast<std::size_t>(n));
  }
}

// Complète le corps jusqu'à Content-Length ; 0, ou le statut du refus. La mémoire
// suit les octets vraiment reçus, pas la longueur annoncée.
int lireCorps(const reseau::Socket& socket, const LimitesHttp& limites, Horloge::time_point debut,
              RequeteHttp& requete) {
  const auto echeance = debut + limites.delaiRequete;
  std::vector<char> tampon(kMorceauCorps);
  while (requete.corps.size() < requete.longueurCorps) {
    const auto attente = attentePermise(echeance, limites.inactiviteMax);
    if (attente.count() == 0) return 408;
    const long n = reseau::lire(socket, tampon.data(),
                                std::min(tampon.size(), requete.longueurCorps - requete.corps.size()), attente);
    if (n == 0) return 400;
    if (n < 0) return 408;
    requete.corps.append(tampon.data(), static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

void servirConnexion(const Routes& routes, const LimitesHttp& limites, const reseau::Socket& socket,
                     RequeteHttp origine, const std::function<void()>& premierOctet) {
  const auto debut = Horloge::now();
  RequeteHttp requete = std::move(origine);
  std::string brut;
  int statut = 0;
  const auto finEntete = lireEntete(socket, limites, premierOctet, brut, statut);
  if (!finEntete) {
    if (statut != 0) repondre(socket, limites, requete, reponseTexte(statut, texteStatut(statut)), false);
    return;
  }
  statut = analyserEntete(std::string_view(brut).substr(0, *finEntete), requete);
  if (statut != 0) return repondre(socket, limites, requete, reponseTexte(statut, texteStatut(statut)), false);

  Admission admission;
  try {
    admission = routes.admettre(requete);
  } catch (...) {
    admission = Admission::refuser(reponseTexte(500, texteStatut(500)));
  }
  if (admission.refus) return repondre(socket, limites, requete, *admission.refus, false);
  if (requete.longueurCorps > admission.corpsMax)
    return repondre(socket, limites, requete, reponseTexte(413, texteStatut(413)), false);

  // Les octets du corps déjà reçus avec l'en-tête ; au-delà de la longueur annoncée, ignorés.
  requete.corps = brut.substr(*finEntete + 4, requete.longueurCorps);
  std::string().swap(brut);
  statut = lireCorps(socket, limites, debut, requete);
  if (statut != 0) return repondre(socket, limites, requete, reponseTexte(statut, texteStatut(statut)), false);

  ReponseHttp reponse;
  try {
    reponse = routes.traiter(requete);
  } catch (...) {
    reponse = reponseTexte(500, texteStatut(500));
  }
  repondre(socket, limites, requete, reponse, true);
}

}  // namespace natavia::lan
