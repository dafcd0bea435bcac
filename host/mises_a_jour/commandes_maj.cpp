/*
 * Answers the update commands, from reading a manifest to starting the installer it names. The
 * manifest check and the download are tied by a map held in contexte.maj: a verified signature
 * records the installer's SHA-256 with its version, and the download refuses a digest that is not
 * recorded there. A manifest must therefore be checked before its installer can be fetched.
 * contexte.maj.verrou guards the site, the keys and that map, and is released before curl runs.
 * The preventive backup stands apart and works only on the store, inside one transaction.
 */
#include "host/mises_a_jour/commandes_maj.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "core/lecture/membres.h"
#include "core/mises_a_jour/manifeste.h"
#include "core/modules/modules.h"
#include "core/produit/constantes.h"
#include "core/texte/casse.h"
#include "crypto/empreintes.h"
#include "host/contexte.h"
#include "host/fichiers/nom_fichier.h"
#include "host/mises_a_jour/curl.h"
#include "host/mises_a_jour/signature_manifeste.h"
#include "host/plateforme.h"

namespace natavia::hote {

namespace {

// The leading space lets it be appended directly to a finished sentence.
constexpr const char* kDonneesIntactes = " Vos données sont intactes.";

Echec refus(std::string message) { return Echec{Genre::ArgumentInvalide, std::move(message)}; }
Echec echecDisque(std::string message) { return Echec{Genre::Disque, std::move(message)}; }

// %LOCALAPPDATA%\ORVANE\updates sous Windows : le dossier voisin de celui des données.
std::filesystem::path dossierUpdates(const Contexte& contexte) {
  std::filesystem::path donnees = contexte.dossiers.donnees;
  // A path ending in a separator has no filename, and parent_path would then only drop the
  // separator. For /home/a/donnees/ this line gives /home/a/donnees, so the result is
  // /home/a/updates and not /home/a/donnees/updates.
  if (!donnees.has_filename()) donnees = donnees.parent_path();
  return donnees.parent_path() / "updates";
}

void supprimer(const std::filesystem::path& chemin) {
  // The error_code overload keeps a missing or locked file from throwing; the outcome is
  // deliberately ignored.
  std::error_code e;
  std::filesystem::remove(chemin, e);
}

// Taille, « MZ » puis empreinte du fichier téléchargé ; le message du refus, sinon rien.
std::optional<Echec> controlerFichier(const std::filesystem::path& fichier, const std::string& attendue,
                                      std::string& calculee) {
  std::error_code e;
  const auto taille = std::filesystem::file_size(fichier, e);
  if (e) return echecDisque("Lecture du fichier impossible : " + e.message());
  // Measured on disk, whatever size the server announced. A file of exactly 512 MiB still passes.
  if (taille > kLimiteInstalleur)
    return refus(std::string("Installeur trop volumineux (plus de 512 Mo) : fichier supprimé automatiquement.") +
                 kDonneesIntactes);
  std::ifstream flux(fichier, std::ios::binary);
  if (!flux) return echecDisque("Lecture du fichier impossible : ouverture refusée");
  char debut[2] = {0, 0};
  flux.read(debut, 2);
  // gcount covers a read that comes up short even though file_size reported enough bytes.
  if (taille < 1024 || flux.gcount() < 2 || debut[0] != 'M' || debut[1] != 'Z')
    return refus(std::string("Installeur invalide supprimé automatiquement.") + kDonneesIntactes);
  flux.clear();
  // The digest must cover the whole file, including the two bytes just read.
  flux.seekg(0);
  const auto empreinte = crypto::sha256Hex(flux);
  if (!empreinte) return echecDisque("Lecture du fichier impossible : lecture interrompue");
  // Set before the comparison, so the caller's string is filled on a mismatch too, but stays empty
  // on the earlier refusals.
  calculee = *empreinte;
  // An exact text comparison: the caller has already trimmed and lowercased the expected value.
  if (calculee.size() != attendue.size() || calculee != attendue)
    return refus(std::string("Contrôle SHA-256 refusé : fichier supprimé automatiquement.") + kDonneesIntactes);
  return std::nullopt;
}

}  // namespace

Reponse configurationMaj(Contexte& contexte, const json&, const Utilisateur&) {
  std::lock_guard verrou(contexte.maj.verrou);
  // Gives the number of keys, not the keys themselves.
  return json{{"site", contexte.maj.site}, {"nombreCles", contexte.maj.cles.size()}};
}

// An address outside the allowed site comes back as a failure. Once curl is involved, problems
// come back as an ordinary answer with status 0 and a text in error, so the caller has to look at
// both.
Reponse verifierManifesteMajHttp(Contexte& contexte, const json& a, const Utilisateur&) {
  const std::string url = a.at("url").get<std::string>();
  std::string site;
  {
    // The site is copied so that the lock is not held while curl waits on the network.
    std::lock_guard verrou(contexte.maj.verrou);
    site = contexte.maj.site;
  }
  if (!maj::adresseManifesteAutorisee(url, site)) return refus("Destination manifeste non autorisée (UNI-33).");
  // The 16 extra bytes leave room for the line break and status that follow the body. A body of
  // exactly 65536 bytes plus a break and "200" makes 65540, under the cap of 65552, so it is not
  // cut.
  const auto execution = executerProgramme(kProgrammeCurl, argumentsCurlManifeste(url), kLimiteManifeste + 16);
  if (!execution)
    return json{{"status", 0}, {"body", ""}, {"error", std::string(kProgrammeCurl) + ": " + execution.erreur()}};
  const SortieProgramme& sortie = *execution;
  if (sortie.code != 0) return json{{"status", 0}, {"body", ""}, {"error", texteRogne(sortie.erreurs)}};
  const ReponseHttp reponse = lireSortieManifeste(sortie.sortie);
  // Both tests are needed: a body of 65537 bytes fits under the capture cap and is caught only by
  // its size, while a longer output is cut and loses the status at its end.
  if (sortie.tronquee || reponse.corps.size() > kLimiteManifeste)
    return json{{"status", 0}, {"body", ""}, {"error", maj::kManifesteTropVolumineux}};
  // An HTTP error is passed on as it is: a 404 gives status 404 with an empty error.
  return json{{"status", reponse.status}, {"body", reponse.corps}, {"error", ""}};
}

Reponse controlerManifesteMaj(Contexte& contexte, const json& a, const Utilisateur&) {
  const json& manifeste = a.at("manifeste");
  const auto controle = maj::controlerManifeste(manifeste);
  if (!controle.aVerifier) return json{{"valide", false}, {"raison", controle.raison}};
  // Held through the verification and the write below, so the keys cannot change in between under
  // this lock.
  std::lock_guard verrou(contexte.maj.verrou);
  if (contexte.maj.cles.empty())
    return json{{"valide", false},
                {"raison",
                 "Signature numérique Ed25519 refusée par votre application : aucune clé de vérification de "
                 "l'éditeur n'est configurée."}};
  if (!signatureVerifiee(*controle.aVerifier, contexte.maj.cles))
    return json{{"valide", false}, {"raison", maj::kSignatureRefusee}};
  // This entry is what later permits the download. Checking another manifest with the same digest
  // replaces the version stored for it.
  contexte.maj.empreintesVerifiees[controle.aVerifier->empreinte] = lecture::texteDe(manifeste, "latest_version");
  return json{{"valide", true}, {"raison", ""}};
}

Reponse sauvegardePreventiveMaj(Contexte& contexte, const json&, const Utilisateur& u) {
  auto& m = *contexte.magasin;
  // Tables, settings, copy and journal entry share one transaction, and the first step that fails
  // ends it with its own failure.
  return m.enTransaction([&]() -> Reponse {
    json tables = json::object();
    std::size_t total = 0;
    for (const auto& module : modules::definitionsModules()) {
      auto fiches = m.lireTable(module.table);
      if (!fiches) return fiches.echec();
      // Counted before the move on the next line, which may leave the source empty. Tables of 3
      // and 5 records give a total of 8.
      total += fiches->size();
      tables[module.table] = std::move(*fiches);
    }
    auto structure = m.lireParametre("structure");
    if (!structure) return structure.echec();
    auto comptes = m.lireTable("comptes");
    if (!comptes) return comptes.echec();
    // Read once, so the stored copy and the answer carry the same time.
    const std::string horodatage = m.maintenantIso();
    // A structure that was never stored becomes null. For accounts only their number is kept, not
    // their records.
    const json copie = {{"cree_le_utc", horodatage},
                        {"version_avant_maj", produit::kVersion},
                        {"identifiant_paquet", produit::kIdentifiantPaquet},
                        {"total_fiches", total},
                        {"structure", structure->value_or(json())},
                        {"comptes_nb", comptes->size()},
                        {"tables", std::move(tables)}};
    if (auto r = m.ecrireMeta("sauvegarde_preventive_avant_maj", copie); !r) return r.echec();
    auto entree = m.ajouterEntreeJournal(u.identifiant, "SAUVEGARDE_PREVENTIVE_MAJ", produit::kVersion,
                                         std::to_string(total) + " fiche(s) protégées");
    if (!entree) return entree.echec();
    return json{{"ok", true}, {"totalFiches", total}, {"horodatageIso", horodatage}};
  });
}

Reponse telechargerEtLancerMajExe(Contexte& contexte, const json& a, const Utilisateur& u) {
  const std::string url = a.at("url").get<std::string>();
  // Normalised because it serves as a map key and is later compared character by character.
  const std::string attendue = texte::enMinuscules(texte::rogner(a.at("sha256Attendu").get<std::string>()));
  std::string version;
  {
    // Covers only the checks and the copy of the version; the download, which can be long, runs
    // without the lock.
    std::lock_guard verrou(contexte.maj.verrou);
    if (!maj::adresseTelechargementAutorisee(url, contexte.maj.site))
      return refus("Destination de téléchargement non autorisée (UNI-33).");
    // Only the length is tested here; the content is settled by the lookup that follows.
    if (attendue.size() != 64) return refus("Empreinte SHA-256 attendue invalide.");
    // Rien ne s'exécute sans un manifeste dont la signature a été vérifiée ici.
    const auto trouvee = contexte.maj.empreintesVerifiees.find(attendue);
    if (trouvee == contexte.maj.empreintesVerifiees.end())
      return refus("Empreinte absente de tout manifeste vérifié : téléchargement refusé.");
    version = trouvee->second;
  }

  const std::filesystem::path dossier = dossierUpdates(contexte);
  std::error_code e;
  std::filesystem::create_directories(dossier, e);
  if (e) return echecDisque("Dossier updates inaccessible : " + e.message());
  const std::filesystem::path fichier =
      dossier / cheminDepuisUtf8(
                    maj::nomInstalleur(nettoyerNom(a.at("nomFichier").get<std::string>(), "orvane-update-setup.exe")));
  // Sous un nom provisoire jusqu'au contrôle : jamais un fichier non vérifié au nom de l'installeur.
  const std::filesystem::path provisoire = std::filesystem::path(fichier).concat(".telechargement");
  // Leftovers of an earlier attempt go first, so a failed download leaves no old installer under
  // the final name when the removal succeeds.
  supprimer(fichier);
  supprimer(provisoire);

  const auto execution =
      executerProgramme(kProgrammeCurl, argumentsCurlInstalleur(texteUtf8(provisoire), url), 64 * 1024);
  if (!execution) return Echec{Genre::Reseau, "Téléchargement impossible : " + execution.erreur()};
  if (execution->code != 0) {
    supprimer(provisoire);
    return Echec{Genre::Reseau, "Téléchargement interrompu. Appuyez sur Réessayer.", texteRogne(execution->erreurs)};
  }
  std::string calculee;
  // The file is judged before the rename, and a refusal of any kind deletes it.
  if (auto refusFichier = controlerFichier(provisoire, attendue, calculee)) {
    supprimer(provisoire);
    return *refusFichier;
  }
  // Both names are in the same folder, so this changes a name and does not copy the content.
  std::filesystem::rename(provisoire, fichier, e);
  if (e) {
    supprimer(provisoire);
    return echecDisque("Dossier updates inaccessible : " + e.message());
  }

  const std::string chemin = texteUtf8(fichier);
  // Where installers cannot start, the verified file is kept and the command succeeds with lance
  // false, without a journal entry.
  if (!kInstalleurLancable)
    return json{
        {"ok", true},
        {"lance", false},
        {"path", chemin},
        {"sha256", calculee},
        {"message", "Installeur vérifié (SHA-256 conforme) et conservé dans " + chemin +
                        ". Son lancement n'est possible que sous Windows : rien n'a été démarré." + kDonneesIntactes}};
  // When the launch fails, the verified installer stays in the folder.
  if (auto lance = lancerInstalleur(fichier); !lance)
    return Echec{Genre::Interne, "Ouverture de l'installeur impossible : " + lance.erreur()};
  {
    // Taken only now, so the download does not hold up whatever else needs this lock.
    std::lock_guard verrou(contexte.verrouCommandes);
    // L'installeur tourne déjà : un journal indisponible ne change plus rien à la mise à jour.
    (void)contexte.magasin->ajouterEntreeJournal(u.identifiant, "INSTALLATION_MAJ_VERIFIEE", version,
                                                 calculee.substr(0, 16));
  }
  return json{{"ok", true},
              {"lance", true},
              {"path", chemin},
              {"sha256", calculee},
              {"message", std::string("Installeur Windows vérifié (SHA-256 conforme) et lancé.") + kDonneesIntactes}};
}

}  // namespace natavia::hote
