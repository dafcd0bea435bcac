/*
 * Sends malformed and extreme arguments through appel, which takes an operation name and JSON
 * arguments and answers with "ok" plus either "resultat" or "erreur". Wrong types and unknown
 * choices are refused with an exact French message, whereas out-of-range digit counts and a
 * damaged back stack are absorbed into a usable result.
 */
#include <gtest/gtest.h>

#include "core/api/appel.h"

namespace {

using natavia::noyau::appel;
using nlohmann::json;

TEST(OperationsNavigation, ArgumentsMalFormesRefusesEnFrancais) {
  struct Cas {
    const char* operation;
    json arguments;
    const char* erreur;
  };
  // The value 1e300 is a valid JSON number but far beyond a 64-bit count of milliseconds, so it
  // gets the same refusal as the text "midi".
  const Cas cas[] = {
      {"aller_ecran", json::object(), "Écran de destination attendu (cible)."},
      {"aller_ecran", {{"cible", "aide"}, {"reinitialiser", "oui"}}, "Argument « reinitialiser » : booléen attendu."},
      {"ouvrir_module", {{"moduleId", 3}}, "Argument « moduleId » : texte attendu."},
      {"ecritures_theme", {{"theme", "bleu"}}, "Thème inconnu : « bleu » (clair ou sombre attendu)."},
      {"controler_veille",
       {{"maintenant", "midi"}, {"reference", 0}},
       "Argument « maintenant » : instant en millisecondes attendu."},
      {"controler_veille",
       {{"maintenant", 1e300}, {"reference", 0}},
       "Argument « maintenant » : instant en millisecondes attendu."},
      {"controler_veille",
       {{"maintenant", 0}, {"reference", 0}, {"controle", "sieste"}},
       "Contrôle de veille inconnu : « sieste » (minuterie ou premier_plan attendu)."},
  };
  for (const auto& c : cas) {
    const json r = appel(c.operation, c.arguments);
    EXPECT_EQ(r["ok"], false) << c.operation << " " << c.arguments.dump();
    // The default "" turns a missing message into an ordinary mismatch.
    EXPECT_EQ(r.value("erreur", ""), c.erreur) << c.operation;
  }
}

TEST(OperationsNavigation, ValeursExtremesSansDebordement) {
  // The count is brought back into the range 0 to 6 before the sentence is chosen: 1e30 reads as 6
  // and -4 as 0.
  EXPECT_EQ(appel("ligne_etat_pin", {{"chiffres", 1e30}})["resultat"], "6 / 6 chiffres saisis — prêt à déverrouiller");
  EXPECT_EQ(appel("ligne_etat_pin", {{"chiffres", -4}})["resultat"], "Saisissez vos 6 chiffres");
  // Une pile qui n'est pas une liste est lue vide ; une entrée abîmée garde l'application ouverte.
  const json plan = appel("plan_retour", {{"courante", {{"ecran", 12}}}, {"pile", "abîmée"}});
  ASSERT_EQ(plan["ok"], true);
  // The unreadable screen 12 leads to an explicit "accueil" entry, unlike a genuine "accueil" with
  // an empty stack, which gets null.
  EXPECT_EQ(plan["resultat"]["entree"], (json{{"ecran", "accueil"}}));
}

}  // namespace
