/*
 * Calls operations by name through `appel`, as a client would, and checks the JSON envelope that
 * comes back: `ok` with `resultat`, or `ok` false with `erreur` and `genre`. The first two tests
 * cover arguments of the wrong type, then missing or null ones. The last walks the operation table
 * itself, on which the lookup by name depends.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/api/appel.h"
#include "core/api/operations.h"

namespace {

using natavia::noyau::appel;
using json = nlohmann::json;

// Une seule règle pour toutes les opérations : absent ou null, la valeur par défaut ;
// d'un autre type, un refus en français qui nomme l'argument.
TEST(ArgumentsDesOperations, UnMauvaisTypeEstRefuseDansLaMemeFormulation) {
  struct Cas {
    const char* operation;
    json arguments;
    const char* erreur;
  };
  // Nothing is converted: the string "2" is not taken for an integer, nor 2026.5 rounded to a
  // year, nor an empty array accepted as an object.
  const Cas cas[] = {
      {"date_en_direct", {{"texte", ""}, {"obligatoire", "oui"}}, "Argument « obligatoire » : booléen attendu."},
      {"regles_veille", {{"secondaire", "oui"}}, "Argument « secondaire » : booléen attendu."},
      {"politique_securite", {{"pourPage", "oui"}}, "Argument « pourPage » : booléen attendu."},
      {"masquer_date", {{"texte", 12}}, "Argument « texte » : texte attendu."},
      {"droits_du_role", {{"role", 7}}, "Argument « role » : texte attendu."},
      {"pays_du_code", {{"code", 242}}, "Argument « code » : texte attendu."},
      {"formater_montant", {{"valeur", 1}, {"devise", 3}}, "Argument « devise » : texte attendu."},
      {"calendrier",
       {{"annee", 2026}, {"mois", 1}, {"decalageAnnees", "2"}},
       "Argument « decalageAnnees » : entier attendu."},
      {"calendrier", {{"annee", 2026.5}, {"mois", 1}}, "Argument « annee » : entier attendu."},
      {"valider_formulaire", {{"moduleId", "module1"}, {"idEdition", 5}}, "Argument « idEdition » : texte attendu."},
      {"libelle_orientation", {{"orientation", "portrait"}, {"genre", true}}, "Argument « genre » : texte attendu."},
      {"calculer_fiche", {{"moduleId", 1}}, "Argument « moduleId » : texte attendu."},
      {"vue_journal", {{"entrees", "toutes"}}, "Argument « entrees » : liste attendu."},
      {"document_journal", {{"structure", json::array()}}, "Argument « structure » : objet attendu."},
      {"vue_conflit", {{"conflit", "c"}}, "Argument « conflit » : objet attendu."},
      {"vue_conflit", {{"restants", "2"}}, "Argument « restants » : entier attendu."},
  };
  for (const auto& c : cas) {
    const json r = appel(c.operation, c.arguments);
    // The whole envelope is compared, so an extra key or another `genre` fails as well as a
    // changed message.
    EXPECT_EQ(r, (json{{"ok", false}, {"erreur", c.erreur}, {"genre", "argument_invalide"}}))
        << c.operation << " " << c.arguments.dump();
  }
}

TEST(ArgumentsDesOperations, AbsentOuNullPrendLaValeurParDefaut) {
  // Three ways to leave `obligatoire` out: key missing, key null, and no arguments object at all.
  for (const json& arguments : {json{{"texte", ""}}, json{{"texte", ""}, {"obligatoire", nullptr}}, json(nullptr)}) {
    const json r = appel("date_en_direct", arguments);
    // Stops the test on a refusal, since `resultat` is read from a const object just after and
    // must exist.
    ASSERT_EQ(r["ok"], true) << arguments.dump();
    EXPECT_EQ(r["resultat"]["message"], nullptr);
  }
  // The same empty text now gets a message, which shows that the default above was false.
  EXPECT_EQ(appel("date_en_direct", {{"texte", ""}, {"obligatoire", true}})["resultat"]["message"],
            "La date est obligatoire (format JJ/MM/AAAA).");
  // Without a role, the default must not grant the right to write.
  EXPECT_EQ(appel("droits_du_role", json::object())["resultat"]["peutEcrire"], false);
  EXPECT_EQ(appel("formater_montant", {{"valeur", 45000}})["resultat"], "45 000 FCFA");
}

// Les tables des domaines réunies : un nom exporté par deux domaines ne mènerait qu'au premier.
TEST(TableDesOperations, ChaqueNomUneSeuleFoisParmiTousLesDomaines) {
  std::set<std::string> vus;
  for (const auto& entree : natavia::noyau::tableOperations()) {
    // `insert` returns false in `second` for a name already seen.
    EXPECT_TRUE(vus.insert(entree.nom).second) << entree.nom;
    EXPECT_NE(entree.fonction, nullptr) << entree.nom;
  }
}

}  // namespace
