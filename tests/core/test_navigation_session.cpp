/*
 * Exercises the rules around a session: choosing an account and entering a PIN, locking after
 * inactivity, first installation with its draft, and the dashboard shown afterwards. The functions
 * take plain values or JSON and return a result or a French message, and the veille check receives
 * both instants instead of reading a clock, so limits can be tested to the millisecond. Text
 * trimming and lower-casing are tested on their own because identifiers are matched without regard
 * to case or surrounding spaces.
 */
#include <gtest/gtest.h>

#include "core/navigation/accueil.h"
#include "core/navigation/inactivite.h"
#include "core/navigation/installation.h"
#include "core/navigation/saisie.h"
#include "core/navigation/verrouillage.h"

namespace {

using namespace natavia::navigation;
using nlohmann::json;

// Builds an account record with the keys that the session functions read. It holds no PIN data, so
// tests relying on it cannot depend on a PIN being verified.
json compte(const char* identifiant, const char* role, bool actif, const char* nom = "Nom") {
  return {{"id", std::string("id-") + identifiant},
          {"identifiant", identifiant},
          {"nom_complet", nom},
          {"role", role},
          {"actif", actif}};
}

TEST(Verrouillage, ComptesProposesProprietaireDAbordPuisOrdreAlphabetique) {
  // The input is deliberately out of order, and bruno is inactive so that he must be missing from
  // the candidates.
  const json comptes =
      json::array({compte("fabrice", "operateur", true), compte("émile", "lecteur", true),
                   compte("Zoé", "gestionnaire", true), compte("patron", "proprietaire", true, "Awa Diop"),
                   compte("eliane", "operateur", true), compte("bruno", "lecteur", false)});
  const ChoixCompte choix = choixCompte(comptes);
  std::vector<std::string> ordre;
  for (const auto& c : choix.candidats) ordre.push_back(c.identifiant);
  // The owner comes first whatever the name; the others are sorted without regard to accents or
  // case. Plain byte order would instead put "Zoé" before "eliane" and "émile" after "fabrice".
  EXPECT_EQ(ordre, (std::vector<std::string>{"patron", "eliane", "émile", "fabrice", "Zoé"}));
  EXPECT_TRUE(choix.liste);
  EXPECT_EQ(choix.identifiantInitial, "patron");
  EXPECT_EQ(choix.candidats.front().libelle, "Awa Diop (patron)");

  const ChoixCompte seul =
      choixCompte(json::array({compte("bruno", "lecteur", false), compte("awa", "proprietaire", true)}));
  // With a single active account there is nothing to choose: no list is offered and the identifier
  // is filled in directly.
  EXPECT_FALSE(seul.liste);
  EXPECT_EQ(seul.identifiantInitial, "awa");

  const ChoixCompte aucunActif = choixCompte(json::array({compte("bruno", "lecteur", false)}));
  EXPECT_TRUE(aucunActif.candidats.empty());
  // Without an active account the candidates are empty, yet the initial identifier falls back on
  // the inactive one instead of staying blank.
  EXPECT_EQ(aucunActif.identifiantInitial, "bruno");
}

TEST(Verrouillage, SaisieDuPinFiltreeEtLigneDEtat) {
  // Keeps the digits 0 to 9 and cuts the result at six. Arabic-Indic digits are dropped, although
  // Unicode classes them as digits, so "٣٤ 5" leaves just "5".
  EXPECT_EQ(filtrerPin("12a3"), "123");
  EXPECT_EQ(filtrerPin("1234567"), "123456");
  EXPECT_EQ(filtrerPin("٣٤ 5"), "5");
  EXPECT_EQ(filtrerPin(""), "");

  struct Cas {
    bool verification, erreur;
    std::size_t chiffres;
    const char* attendu;
  };
  // The first row sets both flags to show that a verification in progress hides the error. The
  // error then replaces the usual prompt when no digit has been typed again.
  const Cas cas[] = {
      {true, true, 6, "Vérification sécurisée…"},
      {false, true, 0, "Code PIN erroné — saisissez vos 6 chiffres"},
      {false, false, 0, "Saisissez vos 6 chiffres"},
      {false, false, 3, "Saisie en cours : 3 / 6 chiffres"},
      {false, false, 6, "6 / 6 chiffres saisis — prêt à déverrouiller"},
  };
  for (const auto& c : cas) EXPECT_EQ(ligneEtatPin(c.verification, c.erreur, c.chiffres), c.attendu);
}

TEST(Verrouillage, ControlesAvantDerivationDansLOrdre) {
  const json comptes = json::array({compte("Proprietaire", "proprietaire", true), compte("élodie", "operateur", true),
                                    compte("bruno", "lecteur", false)});
  struct Cas {
    const char* identifiant;
    const char* pin;
    const char* message;
  };
  // The checks run in a fixed order: blank identifier, shape of the PIN, unknown account, revoked
  // account. Thus bruno, who is revoked, first hears about his five-digit PIN and learns of the
  // revocation once six digits are given. The last two rows pass thanks to trimming and case
  // folding, accents included.
  const Cas cas[] = {
      {"  ", "12", "Sélectionnez ou saisissez votre identifiant."},
      {"bruno", "12345", "Saisissez votre code PIN personnel à 6 chiffres."},
      {"bruno", "12345a", "Saisissez votre code PIN personnel à 6 chiffres."},
      {"inconnu", "123456", "Identifiant introuvable sur cet appareil."},
      {"BRUNO", "123456", "Ce compte a été révoqué par le Propriétaire."},
      {" PROPRIETAIRE ", "123456", ""},
      {"ÉLODIE", "000000", ""},
  };
  for (const auto& c : cas) {
    const ControleSaisie r = controlerSaisie(comptes, c.identifiant, c.pin);
    EXPECT_EQ(r.message, c.message) << c.identifiant;
    // An empty message means accepted, and the matching account is then supplied. The PIN value
    // itself is not judged here: "000000" passes for élodie.
    if (r.message.empty()) {
      EXPECT_TRUE(r.compte.is_object()) << c.identifiant;
    }
  }
}

TEST(Saisie, RognageEtMinuscules) {
  // The bytes C2 A0 are the UTF-8 form of the no-break space; they have to be removed as a pair,
  // or a stray byte would remain.
  EXPECT_EQ(rogner("\xC2\xA0 awa \t\xC2\xA0"), "awa");
  EXPECT_EQ(rogner("  "), "");
  // Ÿ is a special case: its lower-case form lies in another Unicode block, so a fixed offset does
  // not work for all these letters.
  EXPECT_EQ(enMinuscules("ÉLODIE Ÿ Ł Ž"), "élodie ÿ ł ž");
  // The sign × sits among the Latin-1 capitals, 32 places before ÷. Shifting the whole range
  // blindly would turn one into the other.
  EXPECT_EQ(enMinuscules("×÷ 日本"), "×÷ 日本");
}

TEST(Veille, LimitesEtMessages) {
  // The limit is inclusive: 900000 ms is 15 minutes and locks, one millisecond less returns
  // nothing.
  EXPECT_FALSE(controlerVeille(false, ControleVeille::minuterie, 899999, 0));
  EXPECT_EQ(controlerVeille(false, ControleVeille::minuterie, 900000, 0),
            "Verrouillage automatique après 15 minutes d'inactivité.");
  // The elapsed time counts, not the instant itself: 1900000 - 1000000 = 900000, exactly the
  // limit.
  EXPECT_EQ(controlerVeille(false, ControleVeille::premierPlan, 1900000, 1000000),
            "Verrouillage automatique après 15 minutes en arrière-plan.");
  // A secondary session has a shorter limit, 5 minutes or 300000 ms, and its own wording for both
  // kinds of check.
  EXPECT_FALSE(controlerVeille(true, ControleVeille::minuterie, 299999, 0));
  EXPECT_EQ(controlerVeille(true, ControleVeille::minuterie, 300000, 0),
            "Session Wi-Fi expirée après 5 minutes d'inactivité.");
  EXPECT_EQ(controlerVeille(true, ControleVeille::premierPlan, 300000, 0),
            "Session Wi-Fi fermée après 5 minutes d'inactivité.");
}

TEST(Installation, EnvoiDepuisLEtapeUnGardeLesValeursDeLEtapeDeux) {
  json saisie = valeursInitialesInstallation();
  // The PIN has no usable default, so it is the one value to add before the initial values can be
  // validated.
  saisie["pin"] = "123456";
  const Installation i = validerInstallation(saisie);
  ASSERT_EQ(i.erreur, "");
  EXPECT_EQ(i.identifiant, "proprietaire");
  EXPECT_EQ(i.structure["nomOrganisme"], "Mon Entreprise");
  EXPECT_EQ(i.structure["villeSignature"], "Brazzaville");
  // This is the prefilled value. A field submitted blank gets a different fallback, "Le
  // Responsable", as the next test shows.
  EXPECT_EQ(i.structure["signataireFonction"], "Le Directeur");
  EXPECT_EQ(i.structure["signataireNom"], "");
  EXPECT_EQ(i.structure["paysCode"], "CG");
  EXPECT_EQ(i.structure["devise"], "FCFA");
  EXPECT_EQ(i.structure["mentionsDroite"], "République du Congo\nDevise : FCFA (XAF)");
}

TEST(Installation, ErreursPuisValeursDeRepli) {
  struct Cas {
    json saisie;
    const char* erreur;
  };
  // The first row breaks both rules and reports the identifier, which is therefore checked first.
  // The last row has six digits but as a number: the PIN must be text.
  const Cas cas[] = {
      {{{"identifiant", " \t"}, {"pin", "12"}}, "L'identifiant Propriétaire est obligatoire."},
      {{{"identifiant", "awa"}, {"pin", "12345"}}, "Le code PIN doit comporter exactement 6 chiffres."},
      {{{"identifiant", "awa"}, {"pin", "1234567"}}, "Le code PIN doit comporter exactement 6 chiffres."},
      {{{"identifiant", "awa"}, {"pin", 123456}}, "Le code PIN doit comporter exactement 6 chiffres."},
  };
  for (const auto& c : cas) EXPECT_EQ(validerInstallation(c.saisie).erreur, c.erreur) << c.saisie.dump();

  // Blank optional fields are replaced and the others are trimmed. Currency and legal mentions
  // follow the country code, but the signing city does not: an empty one becomes "Brazzaville"
  // even for "CD".
  const Installation i = validerInstallation({{"identifiant", "  Awa "},
                                              {"pin", "654321"},
                                              {"paysCode", "CD"},
                                              {"nomOrganisme", " Clinique Espoir "},
                                              {"villeSignature", ""},
                                              {"signataireNom", " Awa Diop"},
                                              {"signataireFonction", "   "}});
  ASSERT_EQ(i.erreur, "");
  EXPECT_EQ(i.identifiant, "Awa");
  EXPECT_EQ(i.structure["nomOrganisme"], "Clinique Espoir");
  EXPECT_EQ(i.structure["villeSignature"], "Brazzaville");
  EXPECT_EQ(i.structure["signataireNom"], "Awa Diop");
  EXPECT_EQ(i.structure["signataireFonction"], "Le Responsable");
  EXPECT_EQ(i.structure["devise"], "CDF");
  EXPECT_EQ(i.structure["mentionsDroite"], "République démocratique du Congo\nDevise : CDF (CDF)");
}

TEST(Installation, BrouillonSansPinEtChampsDuBonType) {
  const std::string ecrit = brouillonInstallation(
      {{"etape", 2}, {"identifiant", "awa"}, {"pin", "123456"}, {"nomOrganisme", "Clinique"}, {"paysCode", "SN"}});
  // Searches the raw text as well as the key, so the PIN would be found even if it were written
  // under another name.
  EXPECT_EQ(ecrit.find("123456"), std::string::npos);
  EXPECT_EQ(json::parse(ecrit).count("pin"), 0u);

  const json relu = lireBrouillonInstallation(ecrit);
  EXPECT_EQ(relu["etape"], 2);
  EXPECT_EQ(relu["identifiant"], "awa");
  EXPECT_EQ(relu["paysCode"], "SN");
  EXPECT_EQ(relu.count("pin"), 0u);

  // Fields are judged one by one: the text "2" and the number 5 fall back to their defaults, while
  // the valid city beside them is kept.
  const json mauvaisTypes =
      lireBrouillonInstallation(R"({"etape":"2","identifiant":5,"villeSignature":"Pointe-Noire"})");
  EXPECT_EQ(mauvaisTypes["etape"], 1);
  EXPECT_EQ(mauvaisTypes["identifiant"], "proprietaire");
  EXPECT_EQ(mauvaisTypes["villeSignature"], "Pointe-Noire");
  // A truncated draft gives the initial values back instead of an exception, so installation can
  // still start.
  EXPECT_EQ(lireBrouillonInstallation("[1,2"), valeursInitialesInstallation());
}

TEST(Accueil, BoutonDesExemplesCartesEtPuces) {
  ContexteAccueil c;
  c.structure = {{"nomOrganisme", "Clinique Espoir"}, {"paysCode", "SN"}, {"devise", "FCFA"}};
  c.compte = compte("awa", "proprietaire", true, "Awa Diop");
  // No counter at all is read as zero records, which together with an owner on a main device makes
  // the examples button appear.
  c.compteurs = json::object();
  json tdb = tableauDeBord(c);
  EXPECT_EQ(tdb["titre"], "Tableau de bord — Clinique Espoir");
  EXPECT_EQ(tdb["puces"], json::array({"Sénégal · FCFA", "Awa Diop (Propriétaire)"}));
  EXPECT_EQ(tdb["total"], 0);
  EXPECT_TRUE(tdb["afficherExemples"]);
  EXPECT_EQ(tdb["indicateurs"].size(), 2u);
  EXPECT_EQ(tdb["indicateurs"][1]["valeur"], "5");

  // The unknown key "autre" must not be counted: five modules with 2 records each make 10, not 17.
  c.compteurs = {{"module1", 2}, {"module2", 2}, {"module3", 2}, {"module4", 2}, {"module5", 2}, {"autre", 7}};
  tdb = tableauDeBord(c);
  EXPECT_EQ(tdb["indicateurs"][0], (json{{"libelle", "Total enregistrements"}, {"valeur", "10"}}));
  EXPECT_FALSE(tdb["afficherExemples"]);
  // The quick-access count is a JSON number, whereas the indicators carry their values as text.
  EXPECT_EQ(tdb["accesRapide"][4]["nombre"], 2);

  // Counters are emptied again so that the total no longer hides the button; the role, then the
  // device, must do it alone.
  c.compteurs = json::object();
  c.compte = compte("lea", "lecteur", true);
  EXPECT_FALSE(tableauDeBord(c)["afficherExemples"]) << "un lecteur n'écrit pas";
  c.compte = compte("awa", "proprietaire", true);
  c.secondaire = true;
  c.enLigne = false;
  tdb = tableauDeBord(c);
  EXPECT_FALSE(tdb["afficherExemples"]);
  // A secondary device gets a third indicator, absent from the two found on a main one, and it
  // reflects enLigne.
  EXPECT_EQ(tdb["indicateurs"][2], (json{{"libelle", "Mode collaborateur"}, {"valeur", "Hors ligne"}}));
}

}  // namespace
