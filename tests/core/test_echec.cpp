#include <gtest/gtest.h>

#include "core/api/appel.h"

namespace {

using natavia::noyau::appel;
using natavia::noyau::appelTexte;
using json = nlohmann::json;

// La page décide sur le genre ; le message est en français, sans texte de bibliothèque.
TEST(EchecsDuNoyau, ChaqueRefusPorteSonGenreEtUnMessageFrancais) {
  struct Cas {
    const char* operation;
    json arguments;
    const char* genre;
    const char* erreur;
  };
  const Cas cas[] = {
      {"effacer_tout", json::object(), "introuvable", "Opération inconnue du noyau : « effacer_tout »."},
      {"calculer_fiche",
       {{"moduleId", "module9"}, {"fiche", json::object()}},
       "introuvable",
       "Module inconnu : « module9 »."},
      {"calculer_fiche",
       {{"moduleId", "module1"}, {"fiche", "x"}},
       "argument_invalide",
       "La fiche doit être un objet."},
      {"droit_action", {{"action", "tout"}, {"role", "lecteur"}}, "argument_invalide", "Action inconnue : « tout »."},
  };
  for (const auto& c : cas) {
    const json reponse = appel(c.operation, c.arguments);
    EXPECT_EQ(reponse, (json{{"ok", false}, {"erreur", c.erreur}, {"genre", c.genre}})) << c.operation;
  }
}

TEST(EchecsDuNoyau, UnTexteDeBibliothequeResteDansLaCause) {
  for (const json& arguments : {json{{"pourPage", "oui"}}, json{{"pourPage", 1}}}) {
    const json reponse = appel("politique_securite", arguments);
    ASSERT_FALSE(reponse["ok"].get<bool>()) << arguments.dump();
    EXPECT_EQ(reponse["genre"], "argument_invalide");
    const std::string erreur = reponse["erreur"];
    for (const char* anglais : {"json", "type must", "boolean"})
      EXPECT_EQ(erreur.find(anglais), std::string::npos) << erreur;
  }
  const json illisible = json::parse(appelTexte("calculer_fiche", "{\"moduleId\":"));
  EXPECT_EQ(illisible["genre"], "argument_invalide");
  EXPECT_EQ(illisible["erreur"], "Arguments JSON illisibles pour l'opération « calculer_fiche ».");
}

}  // namespace
