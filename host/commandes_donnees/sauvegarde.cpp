// Sauvegarde chiffrée et restauration, réservées par le pont aux rôles qui gèrent les paramètres.
// La phrase secrète ne sort jamais d'ici : ni journal, ni stockage, ni réponse. Le fichier
// à restaurer arrive par morceaux bornés, puis l'hôte le relit en flux à chaque passe : la
// mémoire reste la même quelle que soit la taille de la sauvegarde.
#include <fstream>

#include "core/csv/base64.h"
#include "core/produit/constantes.h"
#include "core/produit/dossier.h"
#include "core/sauvegarde/charge.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"
#include "host/fichiers/enregistrement.h"
#include "host/plateforme.h"
#include "store/chiffrement_sauvegarde.h"

namespace natavia::hote {

namespace {

// Shared by every command that must not touch the deposited file, or start a pass, while another
// pass is running.
constexpr const char* kRestaurationEnCours = "Une restauration est déjà en cours : attendez qu'elle se termine.";

// Le fichier choisi pour une restauration, reçu par morceaux dans le dossier de données
// (privé), puis lu par l'hôte lui-même, en flux, à chaque passe.
std::filesystem::path cheminDepot(const Contexte& contexte) {
  // The name is fixed, so there is a single deposit at a time: upload, examination, restoration
  // and abandonment all find the same file without passing a path around.
  return contexte.dossiers.donnees / "sauvegarde-a-restaurer.orvane.json";
}

}  // namespace

// A failed save is an ordinary JSON answer with `enregistre` false, not an Echec, so the page has
// to test that field. The success message is joined directly to the sentence that follows and must
// bring its own separator.
json resultatEnregistrement(const Resultat<std::filesystem::path>& fichier, const std::string& messageSucces) {
  if (!fichier) return {{"enregistre", false}, {"message", "Échec d'enregistrement Windows : " + fichier.erreur()}};
  const std::string chemin = texteUtf8(*fichier);
  return {{"enregistre", true}, {"chemin", chemin}, {"message", messageSucces + "Fichier enregistré dans : " + chemin}};
}

Reponse exporterSauvegarde(Contexte& contexte, const json& a, const Utilisateur&) {
  const std::string& phrase = a.at("phrase").get_ref<const std::string&>();
  if (!sauvegarde::phraseAcceptee(phrase)) return Echec{Genre::ArgumentInvalide, sauvegarde::kPhraseCourte};
  auto& magasin = *contexte.magasin;
  auto instantane = magasin.instantaneSauvegarde();
  if (!instantane) return instantane.echec();
  const std::int64_t ms = magasin.maintenantMs();
  const std::string charge = sauvegarde::texteCharge(produit::kIdentifiantPaquet, magasin::isoDepuisMs(ms),
                                                     a.at("structure"), instantane->tables, instantane->tete);
  auto enveloppe = magasin::chiffrerSauvegarde(charge, phrase);
  if (!enveloppe) return enveloppe.echec();
  const auto fichier =
      enregistrerOctets(contexte.dossiers.documents, produit::nomDossierApplication(produit::kNomAffiche),
                        sauvegarde::nomFichierSauvegarde(ms), *enveloppe, false);
  return resultatEnregistrement(fichier, sauvegarde::messageExport());
}

Reponse deposerSauvegarde(Contexte& contexte, const json& a, const Utilisateur&) {
  const auto position = a.at("position").get<std::int64_t>();
  if (contexte.restauration.enCours()) return Echec{Genre::Conflit, kRestaurationEnCours};
  const auto octets = csv::decoderBase64(a.at("contenuBase64").get_ref<const std::string&>());
  if (!octets) return Echec{Genre::ArgumentInvalide, "Caractère base64 invalide"};
  const auto chemin = cheminDepot(contexte);
  std::error_code e;
  const auto recus = position == 0 ? 0 : std::filesystem::file_size(chemin, e);
  // Un morceau hors de sa place (page rechargée, second envoi) : tout est à reprendre.
  if (position < 0 || e || recus != static_cast<std::uintmax_t>(position))
    return Echec{Genre::ArgumentInvalide, "Lecture du fichier interrompue : choisissez de nouveau la sauvegarde."};
  std::ofstream sortie(chemin, std::ios::binary | (position == 0 ? std::ios::trunc : std::ios::app));
  sortie.write(octets->data(), static_cast<std::streamsize>(octets->size()));
  sortie.close();
  if (!sortie) return Echec{Genre::Disque, "Écriture fichier impossible : " + texteUtf8(chemin)};
  return json{{"recus", recus + octets->size()}};
}

namespace {

// Phrase et fichier reçu : ce qu'une passe vérifie avant de partir sur son fil.
struct Passe {
  // Captured when the pass is prepared: the thread records its writes under this user and does not
  // consult the session again.
  std::string identifiant;
  std::filesystem::path chemin;
  // Size in bytes of the deposited file, announced as the total against which progress is
  // measured.
  std::uint64_t taille = 0;
};

Resultat<Passe> preparerPasse(Contexte& contexte, const std::string& phrase, const Utilisateur& u) {
  if (!sauvegarde::phraseAcceptee(phrase)) return Echec{Genre::ArgumentInvalide, sauvegarde::kPhraseCourte};
  Passe passe{u.identifiant, cheminDepot(contexte)};
  std::error_code e;
  passe.taille = std::filesystem::file_size(passe.chemin, e);
  if (e || passe.taille == 0) return Echec{Genre::ArgumentInvalide, sauvegarde::kRestaurationRefusee};
  return passe;
}

// Gives a way to open the file rather than an open stream: each call starts a new reading from the
// first byte. The path is copied into the function, which can therefore outlive the argument.
magasin::OuvrirSauvegarde ouvrirFichier(const std::filesystem::path& chemin) {
  return
      [chemin]() -> std::unique_ptr<std::istream> { return std::make_unique<std::ifstream>(chemin, std::ios::binary); };
}

// The answer only says that the pass has started; its result comes later from etatRestauration.
// The test for a running pass and the start are one step inside demarrer, so two simultaneous
// requests cannot both succeed.
Reponse lancer(Contexte& contexte, const char* phase, const Passe& passe, TacheRestauration::Travail travail) {
  if (!contexte.restauration.demarrer(phase, passe.taille, std::move(travail)))
    return Echec{Genre::Conflit, kRestaurationEnCours};
  return json{{"enCours", true}};
}

}  // namespace

// Première passe : déchiffrée et contrôlée en entier sans rien écrire, pour la confirmation.
Reponse examinerSauvegarde(Contexte& contexte, const json& a, const Utilisateur& u) {
  const std::string phrase = a.at("phrase").get<std::string>();
  auto passe = preparerPasse(contexte, phrase, u);
  if (!passe) return passe.echec();
  auto& magasin = *contexte.magasin;
  return lancer(contexte, "examen", *passe,
                [&magasin, phrase, chemin = passe->chemin](const auto& progression) -> Reponse {
                  const sauvegarde::RecepteurCharge accepter{[](const std::string&) { return true; },
                                                             [](const std::string&, json) { return true; },
                                                             [](json) { return true; }};
                  const auto bilan = magasin::parcourirSauvegarde(ouvrirFichier(chemin), phrase, accepter, progression);
                  if (!bilan) return Echec{Genre::ArgumentInvalide, sauvegarde::kRestaurationRefusee};
                  std::vector<std::string> tables;
                  for (const auto& [table, lignes] : bilan->lignesParTable) tables.push_back(table);
                  auto remplacees = magasin.fichesRemplacees(tables, bilan->exporteLe);
                  if (!remplacees) return remplacees.echec();
                  return sauvegarde::resumeRestauration(*bilan, remplacees->fiches, remplacees->modifieesApres);
                });
}

// Seconde passe, après la confirmation : écrite dans une seule transaction, engagée
// seulement si tout le fichier se déchiffre et s'authentifie.
Reponse restaurerSauvegarde(Contexte& contexte, const json& a, const Utilisateur& u) {
  const std::string phrase = a.at("phrase").get<std::string>();
  auto passe = preparerPasse(contexte, phrase, u);
  if (!passe) return passe.echec();
  auto& magasin = *contexte.magasin;
  return lancer(
      contexte, "restauration", *passe, [&magasin, phrase, passe = *passe](const auto& progression) -> Reponse {
        auto restauree = magasin.restaurerSauvegarde(
            [&](const sauvegarde::RecepteurCharge& recepteur) {
              return magasin::parcourirSauvegarde(ouvrirFichier(passe.chemin), phrase, recepteur, progression);
            },
            passe.identifiant);
        if (!restauree)
          return Echec{restauree.echec().genre, sauvegarde::kRestaurationRefusee, restauree.echec().cause};
        std::error_code e;
        std::filesystem::remove(passe.chemin, e);
        json resultat = std::move(*restauree);
        resultat["message"] = sauvegarde::messageRestauration(resultat["tablesRestaurees"].get<std::size_t>(),
                                                              resultat["lignesRestaurees"].get<std::size_t>());
        return resultat;
      });
}

Reponse etatRestauration(Contexte& contexte, const json&, const Utilisateur&) { return contexte.restauration.etat(); }

Reponse abandonnerRestauration(Contexte& contexte, const json&, const Utilisateur&) {
  if (contexte.restauration.enCours()) return Echec{Genre::Conflit, kRestaurationEnCours};
  std::error_code e;
  std::filesystem::remove(cheminDepot(contexte), e);
  return json(nullptr);
}

}  // namespace natavia::hote
