// Valeurs stockées abîmées (par un tiers, un disque défaillant) : lues comme
// absentes ou ignorées, jamais un plantage.
#include <fstream>

#include "outils.h"
#include "outils/essais.h"

namespace natavia::tests {
namespace {

using json = nlohmann::json;
using natavia::essais::kTableCpn;

class ValeursAbimees : public MagasinDeTest {};

TEST_F(ValeursAbimees, TombstonesQuiNeSontPasUneListe) {
  for (const char* valeur : {"'{\"table\":\"a\"}'", "'pas du json'", "'42'"}) {
    SCOPED_TRACE(valeur);
    ASSERT_TRUE(executerSqlBrut(dossier_.chemin(), std::string("INSERT OR REPLACE INTO meta (cle, valeur) VALUES "
                                                               "('tombstones_sync', ") +
                                                       valeur + ");"));
    EXPECT_EQ(*m().lireTombstones(), json::array());
    ASSERT_TRUE(m().enregistrerFiche(kTableCpn, {{"id", "a"}}, "p"));  // aucune tombstone à retirer
    auto suppression = m().supprimerFiches(kTableCpn, {"a"}, "p");
    ASSERT_TRUE(suppression) << suppression.erreur();
    const auto liste = m().lireMeta("tombstones_sync");
    ASSERT_TRUE(liste && *liste);
    ASSERT_TRUE((*liste)->is_array());
    EXPECT_EQ((*liste)->size(), 1u);
  }
}

TEST_F(ValeursAbimees, LignesACleIllisiblesSeLisentAbsentes) {
  ASSERT_TRUE(executerSqlBrut(dossier_.chemin(),
                              "INSERT INTO parametres (cle, valeur) VALUES ('structure', '{\"nomOrganisme\":');"
                              "INSERT INTO meta (cle, valeur) VALUES ('invitations_equipe', '[1,');"));
  auto structure = m().lireParametre("structure");
  ASSERT_TRUE(structure);
  EXPECT_FALSE(structure->has_value());
  EXPECT_FALSE(m().lireMeta("invitations_equipe")->has_value());
}

// Les index d'expression refusent déjà un document qui n'est pas du JSON ; restent
// les documents JSON qui ne sont pas des fiches.
TEST_F(ValeursAbimees, DocumentQuiNEstPasUneFicheIgnoreALaLectureAuComptageEtALEffacement) {
  ASSERT_TRUE(m().genererExemples("p"));
  ASSERT_TRUE(executerSqlBrut(dossier_.chemin(),
                              "INSERT INTO consultations_prenatales (id, doc) VALUES ('liste', '[1,2]');"
                              "UPDATE consultations_prenatales SET doc = '\"texte\"' WHERE id = 'ex-module1-2';"));
  EXPECT_EQ(m().lireTable(kTableCpn)->size(), 1u);
  EXPECT_FALSE(m().lireDocument(kTableCpn, "liste")->has_value());
  auto compteurs = m().compterFiches();
  ASSERT_TRUE(compteurs) << compteurs.erreur();
  EXPECT_EQ((*compteurs)["module1"], 1);
  auto effaces = m().effacerExemples("p");
  ASSERT_TRUE(effaces) << effaces.erreur();
  EXPECT_EQ(*effaces, 9u);

  // Réenregistrer sous cet id remplace le document par une fiche valide, en création.
  auto fiche = m().enregistrerFiche(kTableCpn, {{"id", "ex-module1-2"}, {"patiente_nom", "N"}}, "p");
  ASSERT_TRUE(fiche) << fiche.erreur();
  EXPECT_EQ((*fiche)["version_enregistrement"], 1);
  EXPECT_EQ(journal().back().action, "CREATION");
  EXPECT_TRUE(m().verifierChaineJournal()->intact);
}

TEST_F(ValeursAbimees, BaseDUneVersionPlusRecenteRefuseeAvecUnMessage) {
  magasin_.reset();
  ASSERT_TRUE(executerSqlBrut(dossier_.chemin(), "PRAGMA user_version = 7;"));
  auto ouvert = magasin::Magasin::ouvrir(dossier_.chemin(), magasin::Services{horloge_, uuids_});
  ASSERT_FALSE(ouvert);
  EXPECT_NE(ouvert.erreur().find("version plus récente"), std::string::npos) << ouvert.erreur();
}

TEST_F(ValeursAbimees, FichierQuiNEstPasUneBaseRefuseAvecUnMessage) {
  DossierTemporaire dossier;
  {
    std::ofstream f(magasin::Magasin::cheminBase(dossier.chemin()));
    f << "ceci n'est pas une base SQLite, mais un texte assez long pour occuper un en-tête entier de page. "
         "ceci n'est pas une base SQLite, mais un texte assez long pour occuper un en-tête entier de page.";
  }
  auto ouvert = magasin::Magasin::ouvrir(dossier.chemin());
  ASSERT_FALSE(ouvert);
  // Le texte anglais de SQLite reste dans la cause, l'utilisateur lit le français.
  EXPECT_EQ(ouvert.erreur(), "Le fichier de la base locale est illisible ou endommagé.");
  EXPECT_EQ(ouvert.echec().genre, Genre::Magasin);
  EXPECT_NE(ouvert.echec().cause.find("file is not a database"), std::string::npos) << ouvert.echec().cause;
}

// Un autre processus garde le verrou d'écriture au-delà de l'attente : l'utilisateur
// lit qu'une autre fenêtre enregistre, pas le texte anglais de SQLite.
TEST_F(ValeursAbimees, AutreFenetreQuiEcritDitEnFrancais) {
  const auto chemin = magasin::Magasin::cheminBase(dossier_.chemin());
  sqlite3* autre = nullptr;
  ASSERT_EQ(sqlite3_open(chemin.string().c_str(), &autre), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(autre, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
  auto connexion = magasin::sqlite::Connexion::ouvrir(chemin, std::chrono::milliseconds(50));
  ASSERT_TRUE(connexion) << connexion.erreur();
  auto ecriture = connexion->executer("BEGIN IMMEDIATE;");
  sqlite3_exec(autre, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(autre);
  ASSERT_FALSE(ecriture);
  EXPECT_EQ(ecriture.erreur(),
            "Une autre fenêtre de l'application enregistre en ce moment : réessayez dans un instant.");
}

}  // namespace
}  // namespace natavia::tests
