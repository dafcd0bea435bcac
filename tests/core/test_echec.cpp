/*
 * Calls the kernel with requests it must refuse and checks the shape of the reply. A refusal
 * carries `ok` false, a French message in `erreur` and a category in `genre`; for unreadable JSON,
 * the library's own wording goes into a separate `cause`.
 */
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
    // The whole object is compared, so an additional key in the reply would fail the test just as
    // a wrong message would.
    EXPECT_EQ(reponse, (json{{"ok", false}, {"erreur", c.erreur}, {"genre", c.genre}})) << c.operation;
  }
}

TEST(EchecsDuNoyau, ArgumentsIllisiblesSansTexteAnglais) {
  // appelTexte takes and returns JSON as text, and the arguments here stop right after a colon.
  // The reply must still be valid JSON, or this parse would throw.
  const json illisible = json::parse(appelTexte("calculer_fiche", "{\"moduleId\":"));
  EXPECT_EQ(illisible["genre"], "argument_invalide");
  EXPECT_EQ(illisible["erreur"], "Arguments JSON illisibles pour l'opération « calculer_fiche » : JSON illisible.");
  EXPECT_NE(illisible["cause"].get<std::string>().find("parse error"), std::string::npos) << illisible.dump();
}

}  // namespace
