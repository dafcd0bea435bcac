/*
 * Turns a compact JSON payload into an encrypted envelope and reads such an envelope back as a
 * stream. Writing draws a fresh salt and IV, derives the key from the passphrase, encrypts
 * everything in memory and hands the parts to the envelope writer. Reading gets the header first,
 * then places a stream buffer between the envelope reader and the JSON parser, so each request of
 * the parser pulls and decrypts the next chunk. The receiver therefore sees records before the tag
 * is checked: what it collects stays provisional until parcourirSauvegarde returns a result.
 */
#include "store/chiffrement_sauvegarde.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <streambuf>
#include <vector>

#include "crypto/aleatoire.h"
#include "crypto/chiffrement.h"
#include "crypto/derivation.h"

namespace natavia::magasin {

Resultat<std::string> chiffrerSauvegarde(const std::string& chargeCompacte, const std::string& phrase,
                                         unsigned iterations) {
  const auto echec = [](const char* cause) { return Echec{Genre::Interne, sauvegarde::kEchecExport, cause}; };
  auto sel = crypto::octetsAleatoires(sauvegarde::kTailleSel);
  auto iv = crypto::octetsAleatoires(sauvegarde::kTailleIv);
  if (!sel || !iv) return echec("source aléatoire indisponible");
  auto cle = crypto::deriverCleAes(phrase, *sel, iterations);
  if (!cle) return echec("dérivation de la clé impossible");
  crypto::IvGcm ivGcm{};
  // IvGcm has a fixed size and std::copy checks no bounds, so kTailleIv must not exceed it.
  std::copy(iv->begin(), iv->end(), ivGcm.begin());
  auto donnees = crypto::chiffrerAesGcm(
      *cle, ivGcm, std::span(reinterpret_cast<const std::uint8_t*>(chargeCompacte.data()), chargeCompacte.size()));
  if (!donnees) return echec("chiffrement AES-GCM impossible");
  // The iteration count travels with the salt and IV because the reader needs all three to derive
  // the same key and start decryption. The moves come last: sel and iv are used above.
  return sauvegarde::ecrireEnveloppe({iterations, std::move(*sel), std::move(*iv), std::move(*donnees)});
}

namespace {

constexpr std::size_t kMorceau = 64 * 1024;

// Le clair de `donnees`, déchiffré à mesure que l'analyseur JSON le demande ; les 16
// derniers octets lus, qui seront l'étiquette, sont retenus jusqu'à la fin du tableau.
class FluxClair final : public std::streambuf {
 public:
  FluxClair(sauvegarde::LecteurEnveloppe& lecteur, crypto::DechiffrementGcm dechiffrement)
      : lecteur_(lecteur), dechiffrement_(std::move(dechiffrement)) {}

  // Tout `donnees` lu et l'étiquette reconnue.
  bool authentifie() {
    // The parser may stop before the end of the data, yet the tag is compared only with the last
    // chunk, so the rest is decrypted and dropped here. After a failure fin_ ends the loop at once
    // and the answer stays false.
    while (remplir()) {
    }
    return etiquetteReconnue_;
  }

 protected:
  int_type underflow() override {
    // A loop, not a single test: a fill can succeed without giving any clear byte. If the first
    // read brings 10 bytes and more follow, all 10 are held back and the read area stays empty.
    while (gptr() == egptr()) {
      if (!remplir()) return traits_type::eof();
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  bool remplir() {
    if (fin_) return false;
    // Bytes held back by the previous pass, at the front of chiffre_; the new ones are read in
    // behind them.
    const std::size_t retenue = chiffre_.size();
    chiffre_.resize(retenue + kMorceau);
    chiffre_.resize(retenue + lecteur_.lireDonnees(chiffre_.data() + retenue, kMorceau));
    const bool dernier = lecteur_.donneesTerminees();
    // The last chunk must hold at least a whole tag; a shorter one means truncated data and ends
    // the stream.
    if (!lecteur_.valide() || chiffre_.size() < (dernier ? crypto::kTailleEtiquetteGcm : 0)) return arreter();
    // With a 16-byte tag, a first full read of 65536 bytes decrypts 65520 and holds 16; the next
    // full read makes 65552 and decrypts 65536. Fewer bytes than a tag give 0, without unsigned
    // wraparound.
    const std::size_t taille = chiffre_.size() - std::min(chiffre_.size(), crypto::kTailleEtiquetteGcm);
    clair_.resize(taille);
    if (!dechiffrement_.dechiffrer(std::span(chiffre_).first(taille), clair_.data(), dernier)) return arreter();
    // Only the held bytes remain; on the last chunk they are exactly the tag, which the check
    // below relies on.
    chiffre_.erase(chiffre_.begin(), chiffre_.begin() + static_cast<std::ptrdiff_t>(taille));
    if (dernier) {
      fin_ = true;
      etiquetteReconnue_ = dechiffrement_.etiquetteValide(chiffre_);
    }
    char* debut = reinterpret_cast<char*>(clair_.data());
    // The read area points into clair_, which the next fill overwrites. That suits underflow,
    // which refills only once everything has been consumed.
    setg(debut, debut, debut + taille);
    return true;
  }

  // Latches the failure: the parser sees an end of stream, and authentifie can no longer return
  // true.
  bool arreter() {
    fin_ = true;
    etiquetteReconnue_ = false;
    return false;
  }

  sauvegarde::LecteurEnveloppe& lecteur_;
  crypto::DechiffrementGcm dechiffrement_;
  std::vector<std::uint8_t> chiffre_;  // octets pas encore déchiffrés, dont la retenue
  std::vector<std::uint8_t> clair_;
  bool fin_ = false;
  bool etiquetteReconnue_ = false;
};

}  // namespace

std::optional<sauvegarde::BilanCharge> parcourirSauvegarde(const OuvrirSauvegarde& ouvrir, const std::string& phrase,
                                                           const sauvegarde::RecepteurCharge& recepteur,
                                                           const ProgressionLecture& progression) {
  std::unique_ptr<std::istream> fichier;
  std::uint64_t lus = 0;
  // Captures fichier and lus by reference, so the same callback serves the second reader once the
  // file has been reopened. An opener that returned no stream reads as an empty file.
  const auto source = [&](char* tampon, std::size_t taille) -> std::size_t {
    if (!fichier) return 0;
    fichier->read(tampon, static_cast<std::streamsize>(taille));
    const auto n = static_cast<std::size_t>(fichier->gcount());
    lus += n;
    if (progression) progression(lus);
    return n;
  };
  fichier = ouvrir();
  auto lecteur = std::make_unique<sauvegarde::LecteurEnveloppe>(source);
  auto etat = lecteur->lireEntete();
  if (etat == sauvegarde::LecteurEnveloppe::Etat::aRelire) {
    // A copy, since the reader that owns this header is replaced below. The second pass receives
    // it up front, so the key can be derived before the data arrives.
    const auto entete = lecteur->entete();
    fichier = ouvrir();
    // Progress restarts from zero with the second pass; a display must accept a value that goes
    // down.
    lus = 0;
    lecteur = std::make_unique<sauvegarde::LecteurEnveloppe>(source);
    etat = lecteur->lireEntete(entete);
  }
  if (etat != sauvegarde::LecteurEnveloppe::Etat::donneesSuivent) return std::nullopt;

  const auto& entete = lecteur->entete();
  auto cle = crypto::deriverCleAes(phrase, entete.sel, entete.iterations);
  if (!cle) return std::nullopt;
  crypto::IvGcm iv{};
  std::copy(entete.iv.begin(), entete.iv.end(), iv.begin());
  auto dechiffrement = crypto::DechiffrementGcm::ouvrir(*cle, iv);
  if (!dechiffrement) return std::nullopt;
  FluxClair clair(*lecteur, std::move(*dechiffrement));
  std::istream texte(&clair);
  auto bilan = sauvegarde::parcourirCharge(texte, recepteur);
  // The order matters: parse, drain the data and check the tag, and only then let the reader
  // finish the envelope. The first failure stops the chain.
  if (!bilan || !clair.authentifie() || !lecteur->terminer()) return std::nullopt;
  return bilan;
}

}  // namespace natavia::magasin
