/*
 * Signs an update manifest from a JSON template and an Ed25519 private key, either through a
 * direct call or from the command line. The installer's digest and size are written into the
 * template first, then the signed text is built from it and the signature added. The result is
 * then put through the same check the update commands use, against the public keys compiled into
 * the program, and is returned only if it passes. The command-line entry reads the inputs, calls
 * that function and writes the output file last.
 */
#include "host/mises_a_jour/publication.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>

#include "core/api/lecture_json.h"
#include "core/lecture/membres.h"
#include "core/mises_a_jour/cles.h"
#include "core/mises_a_jour/manifeste.h"
#include "crypto/empreintes.h"
#include "crypto/signature.h"
#include "host/mises_a_jour/cles_embarquees.h"
#include "host/mises_a_jour/signature_manifeste.h"
#include "host/plateforme.h"

namespace natavia::hote {

namespace {

Echec refusPublication(std::string message) { return Echec{Genre::ArgumentInvalide, std::move(message)}; }

std::optional<std::string> lireFichier(const std::filesystem::path& chemin) {
  std::ifstream entree(chemin, std::ios::binary);
  // Empty only when the file cannot be opened. An empty file gives an empty string, left for the
  // later parsing to judge.
  if (!entree) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(entree), std::istreambuf_iterator<char>());
}

}  // namespace

Resultat<json> signerManifeste(json modele, std::string_view clePrivePem,
                               const std::optional<std::filesystem::path>& installeur) {
  if (!modele.is_object()) return refusPublication("Le modèle de manifeste doit être un objet JSON.");
  if (!lecture::vraiDe(modele, "ok") || lecture::texteDe(modele, "slug").empty() ||
      lecture::texteDe(modele, "latest_version").empty())
    return refusPublication("Le modèle de manifeste doit porter « ok »: true, « slug » et « latest_version ».");
  const auto graine = maj::graineEd25519Pem(clePrivePem);
  if (!graine)
    return refusPublication(
        "Clé privée Ed25519 illisible : attendu le PEM non chiffré d'« openssl genpkey -algorithm ed25519 ».");
  if (installeur) {
    std::ifstream flux(*installeur, std::ios::binary);
    // A stream that did not open yields no digest, so it meets the same refusal below as a read
    // that failed.
    const auto empreinte = flux ? crypto::sha256Hex(flux) : std::nullopt;
    std::error_code e;
    const auto taille = std::filesystem::file_size(*installeur, e);
    if (!empreinte || e) return refusPublication("Installeur illisible : " + texteUtf8(*installeur));
    // These values replace those of the template, and must be in place before the signed text is
    // built; set later, they would differ from what was signed.
    modele["sha256_binaire"] = *empreinte;
    modele["size_bytes"] = taille;
  }
  // From here to the signature the model must not change, since the check below works on the final
  // manifest.
  const std::string texte = maj::texteSigne(modele);
  crypto::GraineEd25519 cle{};
  std::copy(graine->begin(), graine->end(), cle.begin());
  const auto signature =
      crypto::signerEd25519(std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()), cle);
  if (!signature) return Echec{Genre::Interne, "Signature Ed25519 impossible (libgcrypt)."};
  // Base64 URL text, because JSON cannot carry raw bytes. A signature already present in the
  // template is overwritten.
  modele["signature_ed25519_v2"] =
      maj::versBase64Url(std::string_view(reinterpret_cast<const char*>(signature->data()), signature->size()));

  // Ce que l'application fera du manifeste : mêmes contrôles, mêmes clés.
  const auto controle = maj::controlerManifeste(modele);
  if (!controle.aVerifier) return refusPublication("Manifeste refusé par l'application : " + controle.raison);
  // Uses the compiled keys, not those set by a launch option. A new signing key is therefore
  // refused until its public half is built into the program that signs.
  if (!signatureVerifiee(*controle.aVerifier, maj::clesPubliquesPem(clesPublicationPem())))
    return refusPublication(
        "Cette clé ne correspond à aucune clé publique compilée dans ce programme : les applications refuseraient "
        "le manifeste.");
  return modele;
}

int signerManifesteEnLigneDeCommande(const std::vector<std::string>& sousCommande) {
  // The first element is the subcommand itself, so three file names make 4 elements and an
  // installer makes 5.
  if (sousCommande.size() != 4 && sousCommande.size() != 5) {
    std::cerr << "Usage : natavia signer-manifeste <cle-privee.pem> <modele.json> <sortie.json> [<installeur>]\n";
    return 2;
  }
  const auto cle = lireFichier(cheminDepuisUtf8(sousCommande[1]));
  const auto texteModele = lireFichier(cheminDepuisUtf8(sousCommande[2]));
  if (!cle || !texteModele) {
    // When both files are unreadable, only the key's path is reported.
    std::cerr << "Lecture impossible : " << (cle ? sousCommande[2] : sousCommande[1]) << "\n";
    return 1;
  }
  auto modele = noyau::lireJson(*texteModele);
  if (!modele.ok()) {
    std::cerr << "Modèle de manifeste illisible : " << modele.erreur << "\n";
    return 1;
  }
  std::optional<std::filesystem::path> installeur;
  if (sousCommande.size() == 5) installeur = cheminDepuisUtf8(sousCommande[4]);
  // Signing comes before the output is opened, so a refusal leaves an existing output file
  // untouched instead of truncating it.
  auto signe = signerManifeste(std::move(modele.valeur), *cle, installeur);
  if (!signe) {
    std::cerr << signe.erreur() << "\n";
    return 1;
  }
  std::ofstream sortie(cheminDepuisUtf8(sousCommande[3]), std::ios::binary | std::ios::trunc);
  sortie << signe->dump(2) << "\n";
  // Closed before the test, because buffered data may fail to reach the disk only at this point.
  sortie.close();
  if (!sortie) {
    std::cerr << "Écriture impossible : " << sousCommande[3] << "\n";
    return 1;
  }
  // Shows the first 16 characters of the digest; substr from 0 also accepts a shorter or empty
  // text.
  std::cout << "Manifeste signé : " << sousCommande[3] << " (version " << lecture::texteDe(*signe, "latest_version")
            << ", empreinte " << lecture::texteDe(*signe, "sha256_binaire").substr(0, 16) << "…).\n";
  return 0;
}

}  // namespace natavia::hote
