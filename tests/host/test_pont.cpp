#include <gtest/gtest.h>

#include <filesystem>

#include "host/contexte.h"
#include "host/navigateur/mode_navigateur.h"
#include "host/pont/commandes.h"

namespace fs = std::filesystem;
using namespace natavia::hote;

namespace {

struct ContexteTemporaire : Contexte {
  ContexteTemporaire() {
    dossiers.donnees = fs::temp_directory_path() / "natavia-pont-donnees";
    dossiers.documents = fs::temp_directory_path() / "natavia-pont-documents";
  }
};

}  // namespace

TEST(Pont, ArgumentsVerifiesAvantToutEffet) {
  ContexteTemporaire contexte;
  fs::remove_all(contexte.dossiers.documents);
  struct Cas {
    json arguments;
    const char* erreur;
  };
  const Cas cas[] = {
      {{{"dossierApp", "A"}, {"nomFichier", "b"}, {"contenuBase64", ""}},
       "Argument « ouvrirApres » manquant pour la commande « enregistrer_fichier_local »."},
      {{{"dossierApp", "A"}, {"nomFichier", "b"}, {"contenuBase64", ""}, {"ouvrirApres", "oui"}},
       "Argument « ouvrirApres » de la commande « enregistrer_fichier_local » : booléen attendu."},
      {{{"dossierApp", 3}, {"nomFichier", "b"}, {"contenuBase64", ""}, {"ouvrirApres", false}},
       "Argument « dossierApp » de la commande « enregistrer_fichier_local » : texte attendu."},
      {json::array(), "Argument « dossierApp » manquant pour la commande « enregistrer_fichier_local »."},
  };
  for (const auto& c : cas) {
    const auto r = executerCommande(contexte, "enregistrer_fichier_local", c.arguments);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.erreur, c.erreur);
  }
  EXPECT_FALSE(fs::exists(contexte.dossiers.documents));
}

TEST(Pont, CommandeInconnueEtEnveloppe) {
  ContexteTemporaire contexte;
  const auto inconnue = executerCommande(contexte, "effacer_tout", json::object());
  EXPECT_EQ(inconnue.enveloppe(), (json{{"ok", false}, {"erreur", "Commande inconnue : « effacer_tout »."}}));
  const auto wifi = executerCommande(contexte, "etat_serveur_wifi", nullptr);
  ASSERT_TRUE(wifi.ok);
  EXPECT_EQ(wifi.resultat["port"], 47820);
  EXPECT_EQ(wifi.resultat["actif"], false);
}

TEST(ModeNavigateur, LePontExigeJetonHoteEtBoucleLocale) {
  ContexteTemporaire contexte;
  const std::string jeton(64, 'a');
  auto requete = [&](const std::string& hote, const std::string& jetonEnvoye, const std::string& distante) {
    natavia::lan::RequeteHttp r;
    r.methode = "POST";
    r.chemin = "/__hote/etat_serveur_wifi";
    r.entetes["host"] = hote;
    if (!jetonEnvoye.empty()) r.entetes["x-natavia-jeton"] = jetonEnvoye;
    r.adresseDistante = distante;
    return traiterRequeteNavigateur(contexte, jeton, 4000, r).statut;
  };
  EXPECT_EQ(requete("127.0.0.1:4000", jeton, "127.0.0.1"), 200);
  EXPECT_EQ(requete("127.0.0.1:4000", "", "127.0.0.1"), 403);
  EXPECT_EQ(requete("127.0.0.1:4000", std::string(64, 'b'), "127.0.0.1"), 403);
  EXPECT_EQ(requete("evil.example:4000", jeton, "127.0.0.1"), 403);
  EXPECT_EQ(requete("127.0.0.1:4000", jeton, "192.168.1.20"), 403);
}

TEST(ModeNavigateur, ServeLesAssetsAvecLeurTypeEtRetombeSurLaPage) {
  ContexteTemporaire contexte;
  auto servir = [&](const std::string& chemin) {
    natavia::lan::RequeteHttp r;
    r.methode = "GET";
    r.chemin = chemin;
    return traiterRequeteNavigateur(contexte, "x", 4000, r);
  };
  EXPECT_EQ(servir("/assets/core.wasm").typeContenu, "application/wasm");
  const auto page = servir("/");
  EXPECT_NE(page.corps.find("<div id=\"root\"></div>"), std::string::npos);
  EXPECT_EQ(servir("/rejoindre-equipe").corps, page.corps);
  EXPECT_EQ(servir("/icones/cadenas.svg").typeContenu, "image/svg+xml");
}
