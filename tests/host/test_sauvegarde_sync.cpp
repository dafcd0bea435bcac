// Sauvegarde chiffrée et paquets de synchronisation par les commandes du pont, entre deux
// installations ; la sauvegarde est relue par une bibliothèque indépendante (Python).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/csv/base64.h"
#include "host/commandes_donnees/commandes_donnees.h"
#include "host/contexte.h"
#include "host/pont/commandes.h"
#include "restauration_essai.h"

namespace fs = std::filesystem;
using namespace natavia::hote;
namespace fiches = natavia::fiches;

namespace {

// The accented letter takes two bytes in UTF-8, so deriving the same key in Python also requires
// that both sides read the phrase as the same bytes.
const std::string kPhrase = "phrase sûre 2026";

// One complete installation in a temporary folder of its own: store, session and documents. Two
// instances share nothing, so data passes from one to the other only through the files or contents
// that a test hands over.
class Installation {
 public:
  explicit Installation(const std::string& nom) {
    std::string modele = (fs::temp_directory_path() / ("natavia-" + nom + "-XXXXXX")).string();
    racine_ = mkdtemp(modele.data());
    // Neither subfolder is created here by the test. A documents folder that is still absent later
    // therefore proves that no export was written.
    contexte.dossiers.donnees = racine_ / "donnees";
    contexte.dossiers.documents = racine_ / "documents";
    EXPECT_TRUE(ouvrirMagasin(contexte).ok());
    connecter("proprietaire", "proprietaire");
  }
  // Runs before the members are destroyed, so the context still exists while its files are
  // removed.
  ~Installation() { fs::remove_all(racine_); }

  // Writes the account, then opens the session on its id, derived from the name: "gestion" gives
  // "id-gestion". Calling it again with another name adds an account and switches the current
  // session to it, which is how tests change role.
  void connecter(const std::string& identifiant, const std::string& role) {
    EXPECT_TRUE(contexte.magasin->ecrireDocument(
        "comptes", {{"id", "id-" + identifiant}, {"identifiant", identifiant}, {"role", role}, {"actif", true}}));
    contexte.session.ouvrir("id-" + identifiant);
  }

  // Goes through the same entry point as the bridge, so role checks and argument checks apply as
  // they would for the page.
  Reponse appeler(const std::string& commande, const json& arguments = json::object()) {
    return executerCommande(contexte, commande, arguments);
  }

  using Restauration = natavia::essai_hote::Restauration;
  // Runs the whole restoration through the bridge and keeps the results of both the examination
  // and the final pass. The default piece is 1 << 20, or 1048576 bytes; a smaller value makes the
  // file arrive in several deposits.
  Restauration restaurer(const std::string& contenu, const std::string& phrase, std::size_t morceau = 1 << 20) {
    return natavia::essai_hote::restaurerParLePont(contexte, contenu, phrase, morceau);
  }
  // Runs a single named pass, which allows the final pass to be tried without the examination
  // before it.
  Reponse passe(const std::string& commande, const std::string& phrase) {
    return natavia::essai_hote::passeRestauration(contexte, commande, phrase);
  }

  // Returns the record as the command gives it back after storing. With « formation » true the
  // record is a training one: backups include it, synchronisation packets leave it out.
  json enregistrer(const std::string& table, const json& fiche, bool formation = false) {
    auto r = appeler("enregistrer_fiche", {{"table", table}, {"fiche", fiche}, {"formation", formation}});
    EXPECT_TRUE(r.ok()) << r.erreur();
    return r.valeur();
  }

  // Ce qu'une restauration refusée doit laisser intact.
  json etat() {
    json e = json::object();
    for (const char* table : {"comptes", "consultations_prenatales", "registre_accouchements", "soins_postnataux",
                              "planification_familiale", "caisse_maternite"})
      e[table] = *contexte.magasin->lireTable(table);
    // A parameter that was never written becomes JSON null, so a missing identity can be compared
    // like any other value.
    e["structure"] = contexte.magasin->lireParametre("structure")->value_or(json());
    // The journal head changes with each added entry, so even a refused operation that merely
    // logged something would make two states differ.
    e["journal"] = fiches::teteEnJson(*contexte.magasin->teteJournal());
    e["verification"] = fiches::verificationEnJson(*contexte.magasin->verifierChaineJournal());
    return e;
  }

  const fs::path& racine() const { return racine_; }
  Contexte contexte;

 private:
  fs::path racine_;
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string lire(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Sortie de la commande, ou vide si elle a échoué.
std::optional<std::string> dechiffrerAvecPython(const fs::path& fichier, const std::string& phrase) {
  // The phrase goes through a file redirected to standard input, so it needs no shell quoting and
  // does not appear in the command line.
  const fs::path phraseFichier = fichier.parent_path() / "phrase.txt";
  // The stream is a temporary, destroyed at the end of the statement: the file is written and
  // closed before the script starts.
  std::ofstream(phraseFichier) << phrase;
  // The source path is a macro joined to the neighbouring literals at compile time. Single quotes
  // keep each path in one piece, which matters because the export folder's name contains a space.
  const std::string commande = "python3 '" NATAVIA_SOURCES "/tests/outils/dechiffrer_sauvegarde.py' '" +
                               fichier.string() + "' < '" + phraseFichier.string() + "'";
  FILE* sortie = popen(commande.c_str(), "r");
  if (!sortie) return std::nullopt;
  std::string texte;
  char tampon[65536];
  std::size_t n;
  while ((n = fread(tampon, 1, sizeof tampon, sortie)) > 0) texte.append(tampon, n);
  // The loop above has reached the end of the output, so the script no longer needs its input
  // file.
  fs::remove(phraseFichier);
  // A non-zero exit status discards whatever text was read, so a wrong phrase gives an empty
  // result and not partial content.
  if (pclose(sortie) != 0) return std::nullopt;
  return texte;
}

class SauvegardeEntreInstallations : public ::testing::Test {
 protected:
  // Gives A ordinary records, a training record and generated examples, and gives B an identity
  // and one record of its own. Those of B must disappear on restoration: without them, a restore
  // that merely added data would go unnoticed.
  void SetUp() override {
    a_.enregistrer("consultations_prenatales", {{"id", "c1"}, {"patiente_nom", "Awa"}});
    a_.enregistrer("caisse_maternite", {{"id", "k1"}, {"montant", 45000}});
    a_.enregistrer("soins_postnataux", {{"id", "s1"}}, true);  // formation : sauvegardée aussi
    ASSERT_TRUE(a_.appeler("generer_exemples").ok());
    ASSERT_TRUE(b_.contexte.magasin->ecrireParametre("structure", {{"nomOrganisme", "Installation B"}}));
    b_.enregistrer("registre_accouchements", {{"id", "propre-a-b"}});
  }

  // Exports from A and returns the file's path, after checking that the message shown to the user
  // does not repeat the phrase.
  fs::path exporter() {
    auto r = a_.appeler("exporter_sauvegarde", {{"phrase", kPhrase}, {"structure", structure_}});
    EXPECT_TRUE(r.ok()) << r.erreur();
    EXPECT_EQ(r.valeur()["enregistre"], true);
    const std::string message = r.valeur()["message"];
    EXPECT_EQ(message.rfind("Sauvegarde chiffrée AES-256-GCM créée. Fichier enregistré dans : ", 0), 0u) << message;
    EXPECT_EQ(message.find(kPhrase), std::string::npos);
    return fs::path(r.valeur()["chemin"].get<std::string>());
  }

  Installation a_{"a"};
  Installation b_{"b"};
  // Identity passed as an argument to the export and never written to A's store, which lets the
  // tests tell which of the two ends up in the file.
  json structure_ = {{"nomOrganisme", "Clinique Espoir (non enregistrée)"},
                     {"logoDataUrl", "data:image/png;base64,AA"}};
};

// Follows one backup from end to end: exported by A, decrypted by a separate program, then
// restored on B. The decrypted content serves as the reference for B's tables and for the counts
// announced.
TEST_F(SauvegardeEntreInstallations, DechiffreeAilleursPuisRestaureeSurUneAutreInstallation) {
  const fs::path fichier = exporter();
  EXPECT_EQ(fichier.parent_path().filename(), "ORVANE Natavia");
  EXPECT_EQ(fichier.filename().string().rfind("nva-sauvegarde-", 0), 0u);
  const std::string contenu = lire(fichier);
  // The phrase must not appear in clear text anywhere in the file.
  EXPECT_EQ(contenu.find(kPhrase), std::string::npos);

  auto clair = dechiffrerAvecPython(fichier, kPhrase);
  ASSERT_TRUE(clair) << "déchiffrement indépendant impossible";
  const json charge = json::parse(*clair);
  EXPECT_EQ(charge["application"], "com.orvane.natavia");
  EXPECT_EQ(charge["structure"], structure_);  // l'identité en mémoire, pas celle stockée
  EXPECT_EQ(charge["consultations_prenatales"], *a_.contexte.magasin->lireTable("consultations_prenatales"));
  EXPECT_EQ(charge["soins_postnataux"].size(), 3u);  // deux exemples et la fiche de formation
  EXPECT_EQ(charge["tete_journal"], fiches::teteEnJson(*a_.contexte.magasin->teteJournal()));
  // Accounts are left out of the backup, which is why B keeps exactly its own at the end.
  EXPECT_FALSE(charge.contains("comptes"));
  EXPECT_FALSE(dechiffrerAvecPython(fichier, kPhrase + "x"));

  // Une fiche de B modifiée après l'export : la confirmation le dira.
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  b_.enregistrer("caisse_maternite", {{"id", "apres-export"}});
  // Read after B's last write, so the restoration must account for a single additional entry,
  // whatever the number of records replaced.
  const std::size_t journalB = b_.contexte.magasin->teteJournal()->total;
  // Par morceaux de 4 Ko : le fichier arrive en plusieurs fois, comme une grosse sauvegarde.
  const auto restauration = b_.restaurer(contenu, kPhrase, 4096);
  ASSERT_TRUE(restauration.examen.ok()) << restauration.examen.erreur();
  const auto& r = restauration.fin;
  ASSERT_TRUE(r.ok()) << r.erreur();
  // Counted from the decrypted file, so the totals reported by both passes are compared with an
  // independent sum.
  const std::size_t lignes = charge["consultations_prenatales"].size() + charge["registre_accouchements"].size() +
                             charge["soins_postnataux"].size() + charge["planification_familiale"].size() +
                             charge["caisse_maternite"].size();
  // B holds two records before the restoration, "propre-a-b" and "apres-export". Only the second
  // was written after the export, hence 2 local records and 1 modified since.
  EXPECT_EQ(restauration.examen.valeur(), json({{"exporteLe", charge["exporte_le"]},
                                                {"tables", 5},
                                                {"lignes", lignes},
                                                {"fichesLocales", 2},
                                                {"modifieesApres", 1}}));
  EXPECT_EQ(r.valeur()["tablesRestaurees"], 5);
  EXPECT_EQ(r.valeur()["lignesRestaurees"], lignes);
  EXPECT_EQ(r.valeur()["message"], "Sauvegarde restaurée : 5 module(s), " + std::to_string(lignes) + " fiche(s).");
  for (const char* table : {"consultations_prenatales", "registre_accouchements", "soins_postnataux",
                            "planification_familiale", "caisse_maternite"})
    EXPECT_EQ(*b_.contexte.magasin->lireTable(table), charge[table]) << table;
  // B's own identity has been replaced by the one carried in the file, in full.
  EXPECT_EQ(**b_.contexte.magasin->lireParametre("structure"), structure_);
  auto journal = *b_.contexte.magasin->lireJournalRecent(10);
  EXPECT_EQ(b_.contexte.magasin->teteJournal()->total, journalB + 1);
  // The journal is read latest first, so index 0 is the entry written by the restoration.
  EXPECT_EQ(journal[0].action, "RESTAURATION_SAUVEGARDE");
  EXPECT_EQ(journal[0].details, "tables=5;lignes=" + std::to_string(lignes));
  EXPECT_EQ((*b_.contexte.magasin->lireTable("comptes")).size(), 1u);  // comptes jamais touchés
  // The deposited file waits in the data folder between the passes and must be gone once the
  // restoration has succeeded.
  EXPECT_FALSE(fs::exists(b_.contexte.dossiers.donnees / "sauvegarde-a-restaurer.orvane.json"));
}

// Submits nine unusable files or phrases and compares B's complete state before and after. They
// must all give the same message, which does not reveal whether the phrase or the file is at
// fault.
TEST_F(SauvegardeEntreInstallations, FichierAbimeOuMauvaisePhraseNeChangentRien) {
  const std::string contenu = lire(exporter());
  json enveloppe = json::parse(contenu);
  // Works on a copy taken for each call, so a case carries its own change and none from the cases
  // before it.
  auto modifiee = [&](auto modifier) {
    json e = enveloppe;
    modifier(e);
    return e.dump(2);
  };
  struct Cas {
    const char* nom;
    std::string texte;
    // Rows that give just a name and a text use the right phrase, so the file alone explains their
    // refusal.
    std::string phrase = kPhrase;
  };
  // Adding 1 modulo 256 always changes the value yet keeps it a byte: 255 becomes 0. Those rows
  // thus reach decryption and fail authentication, while the row with 300 tests the range itself.
  // The last element belongs to the authentication tag.
  const Cas cas[] = {
      {"mauvaise phrase", contenu, "autre phrase"},
      {"un octet changé dans donnees",
       modifiee([](json& e) { e["donnees"][10] = (e["donnees"][10].get<int>() + 1) % 256; })},
      {"étiquette changée",
       modifiee([](json& e) { e["donnees"].back() = (e["donnees"].back().get<int>() + 1) % 256; })},
      {"fichier tronqué", contenu.substr(0, contenu.size() / 2)},
      {"sans iv", modifiee([](json& e) { e.erase("iv"); })},
      {"nombre au-delà de 255", modifiee([](json& e) { e["donnees"][0] = 300; })},
      {"pas un objet", "[1, 2, 3]"},
      {"pas du JSON", "ceci n'est pas une sauvegarde"},
      {"fichier vide", ""},
  };
  // Taken once, before the loop: a change left by one case would also show in the comparisons of
  // the following ones.
  const json avant = b_.etat();
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const auto r = b_.restaurer(c.texte, c.phrase);
    EXPECT_FALSE(r.examen.ok());
    EXPECT_EQ(r.examen.erreur(), "Phrase secrète incorrecte ou fichier de sauvegarde invalide.");
    EXPECT_EQ(b_.etat(), avant);
    // Sans l'examen, la seconde passe refuse de même sans rien écrire.
    auto seule = b_.passe("restaurer_sauvegarde", c.phrase);
    EXPECT_EQ(seule.erreur(), "Phrase secrète incorrecte ou fichier de sauvegarde invalide.");
    EXPECT_EQ(b_.etat(), avant);
  }
  // The file is the valid one and the phrase has 5 characters, one below the minimum, so the
  // length rule alone explains this refusal.
  auto courte = b_.restaurer(contenu, "12345");
  EXPECT_EQ(courte.examen.erreur(), "La phrase secrète doit contenir au moins 6 caractères.");
  EXPECT_EQ(b_.etat(), avant);
  // Un morceau hors de sa place ne complète pas le fichier reçu.
  EXPECT_EQ(b_.appeler("deposer_sauvegarde", {{"position", 12}, {"contenuBase64", "AA=="}}).erreur(),
            "Lecture du fichier interrompue : choisissez de nouveau la sauvegarde.");
}

// Two reasons for refusal are tried in turn: a phrase of 5 characters under the owner's account,
// then a valid phrase under a manager's. The restoration commands must give the manager the same
// message as the export.
TEST_F(SauvegardeEntreInstallations, PhraseCourteOuRoleSansParametresRefusesSansFichier) {
  auto courte = a_.appeler("exporter_sauvegarde", {{"phrase", "abcde"}, {"structure", structure_}});
  EXPECT_EQ(courte.erreur(), "La phrase secrète doit contenir au moins 6 caractères.");
  // From here on the session belongs to the manager; the owner's account still exists but is no
  // longer the current one.
  a_.connecter("gestion", "gestionnaire");
  auto refus = a_.appeler("exporter_sauvegarde", {{"phrase", kPhrase}, {"structure", structure_}});
  EXPECT_EQ(refus.erreur(), "Votre rôle ne permet pas de modifier les paramètres.");
  for (const char* commande : {"examiner_sauvegarde", "restaurer_sauvegarde"})
    EXPECT_EQ(a_.appeler(commande, {{"phrase", kPhrase}}).erreur(), refus.erreur()) << commande;
  EXPECT_EQ(a_.appeler("deposer_sauvegarde", {{"position", 0}, {"contenuBase64", "e30="}}).erreur(), refus.erreur());
  // The folder is created by an export, so its absence shows that the refusals came before any
  // writing.
  EXPECT_FALSE(fs::exists(a_.racine() / "documents"));
}

// Exchanges two successive packets from A to B. The first fills an empty B; the second brings an
// addition, a deletion and a change that clashes with one made on B, which is then settled.
TEST(PaquetsEntreInstallations, AjouteRemplaceSupprimeEtOuvreLesConflits) {
  Installation a("a"), b("b");
  const json commune = a.enregistrer("consultations_prenatales", {{"id", "commune"}, {"patiente_nom", "Awa"}});
  a.enregistrer("consultations_prenatales", {{"id", "a-supprimer"}});
  a.enregistrer("consultations_prenatales", {{"id", "formation"}}, true);
  auto premier = a.appeler("exporter_paquet_sync");
  ASSERT_TRUE(premier.ok()) << premier.erreur();
  auto r = b.appeler("importer_paquet_sync", {{"contenu", lire(premier.valeur()["chemin"].get<std::string>())}});
  ASSERT_TRUE(r.ok()) << r.erreur();
  // Two additions out of three records saved by A: "commune" and "a-supprimer". The training
  // record stays behind, as the next check confirms.
  EXPECT_EQ(r.valeur()["message"],
            "Synchronisation : 2 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.");
  EXPECT_FALSE(*b.contexte.magasin->lireDocument("consultations_prenatales", "formation"));

  // Chaque côté modifie la fiche commune vers la même version ; A supprime une fiche et en modifie une autre.
  a.enregistrer("consultations_prenatales", {{"id", "commune"}, {"patiente_nom", "Awa (A)"}});
  // Both copies go from version 1 to version 2 with different names. Equal versions give no way to
  // choose the newer one, so the import has to report a conflict.
  b.enregistrer("consultations_prenatales", {{"id", "commune"}, {"patiente_nom", "Awa (B)"}});
  ASSERT_TRUE(a.appeler("supprimer_fiches", {{"table", "consultations_prenatales"}, {"ids", {"a-supprimer"}}}).ok());
  a.enregistrer("caisse_maternite", {{"id", "nouvelle"}});
  auto second = a.appeler("exporter_paquet_sync");
  EXPECT_EQ(second.valeur()["message"].get<std::string>().rfind(
                "Paquet de synchronisation exporté (incluant 1 suppression(s)). Fichier enregistré dans : ", 0),
            0u);
  r = b.appeler("importer_paquet_sync", {{"contenu", lire(second.valeur()["chemin"].get<std::string>())}});
  ASSERT_TRUE(r.ok()) << r.erreur();
  // "nouvelle" is added, "a-supprimer" deleted and "commune" in conflict. The conflicting record
  // is not counted as updated, and B keeps its own text until a choice is made.
  EXPECT_EQ(r.valeur()["message"],
            "Synchronisation : 1 ajouté(s), 0 mis à jour, 1 supprimé(s), 1 conflit(s) à arbitrer.");
  ASSERT_EQ(r.valeur()["conflits"].size(), 1u);
  const json conflit = r.valeur()["conflits"][0];
  EXPECT_EQ(conflit["local"]["patiente_nom"], "Awa (B)");
  EXPECT_EQ(conflit["distant"]["patiente_nom"], "Awa (A)");

  auto reglement = b.appeler("regler_conflit", {{"conflit", conflit}, {"choix", "distant"}});
  ASSERT_TRUE(reglement.ok()) << reglement.erreur();
  // The chosen content gets version 3, one above the version 2 held on both sides, so the decision
  // ranks after either copy.
  EXPECT_EQ(reglement.valeur()["fiche"]["version_enregistrement"], 3);
  EXPECT_EQ((**b.contexte.magasin->lireDocument("consultations_prenatales", "commune"))["patiente_nom"], "Awa (A)");

  // Un paquet illisible ne change rien.
  const std::size_t journal = b.contexte.magasin->teteJournal()->total;
  // Three different failures: truncated JSON, valid JSON that is not an object, and a record
  // without an id. The texts may differ after the common beginning, but the journal must not grow.
  for (const char* contenu : {"{\"tables\": ", "[]", R"({"tables":{"caisse_maternite":[{"nom":"sans id"}]}})"}) {
    auto refus = b.appeler("importer_paquet_sync", {{"contenu", contenu}});
    EXPECT_FALSE(refus.ok());
    EXPECT_EQ(refus.erreur().rfind("Fichier de synchronisation invalide.", 0), 0u) << refus.erreur();
  }
  EXPECT_EQ(b.contexte.magasin->teteJournal()->total, journal);
  b.connecter("gestion", "gestionnaire");
  EXPECT_EQ(b.appeler("exporter_paquet_sync").erreur(), "Votre rôle ne permet pas de gérer l'équipe.");
}

// Checks the exit codes of the command-line verification: 0 when the journal is intact, 1 for an
// anomaly, 2 when the check cannot be made.
TEST(VerifierJournalEnLigneDeCommande, TroncatureSignaleeBaseAbsenteJamaisCreee) {
  Installation a("a");
  for (int i = 0; i < 3; ++i) a.enregistrer("consultations_prenatales", {{"id", "f" + std::to_string(i)}});
  const auto tete = *a.contexte.magasin->teteJournal();
  // A statement of the head has the form total, colon, hash. Three saved records give a total of
  // 3, since writing the account directly to the store adds no entry.
  const std::string releve = std::to_string(tete.total) + ":" + tete.hash;
  const auto donnees = a.contexte.dossiers.donnees;
  EXPECT_EQ(verifierJournalEnLigneDeCommande(donnees, {}), 0);
  EXPECT_EQ(verifierJournalEnLigneDeCommande(donnees, {"--tete", releve}), 0);
  // The count is right but "zz" is no readable hash, so the result is 2, an unusable argument, and
  // not 1, an anomaly.
  EXPECT_EQ(verifierJournalEnLigneDeCommande(donnees, {"--tete", "3:zz"}), 2);

  sqlite3* db = nullptr;
  // Opens the database directly to remove the last entry without the store knowing. The two
  // remaining entries still link correctly, so only the count expected elsewhere, 3, reveals the
  // cut.
  ASSERT_EQ(sqlite3_open((donnees / "orvane_com_orvane_natavia.sqlite3").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(db, "DELETE FROM journal WHERE seq = (SELECT MAX(seq) FROM journal);", nullptr, nullptr, nullptr),
      SQLITE_OK);
  sqlite3_close(db);
  auto v = a.appeler("verifier_journal");
  const std::string attendu = "Anomalie : le journal compte 2 entrées, 3 attendues (dernière entrée présente : ";
  EXPECT_EQ(v.valeur()["message"].get<std::string>().rfind(attendu, 0), 0u) << v.valeur()["message"];
  EXPECT_EQ(v.valeur()["entree"]["utilisateur"], "proprietaire");
  // Capture must start before the call and ends when the text is fetched, so the printed message
  // can be compared with the one given through the bridge.
  testing::internal::CaptureStdout();
  EXPECT_EQ(verifierJournalEnLigneDeCommande(donnees, {}), 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find(attendu), std::string::npos);

  const fs::path absente = a.racine() / "absente";
  // Verifying a folder that does not exist must fail with 2 and leave the disk unchanged: creating
  // an empty database there would pass for a journal without anomaly.
  EXPECT_EQ(verifierJournalEnLigneDeCommande(absente, {}), 2);
  EXPECT_FALSE(fs::exists(absente));
}

}  // namespace
