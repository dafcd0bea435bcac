// Formation : questions tirées des modules, correction et meilleure note gardée,
// écran, sujet et corrigé, certificat et diplôme (PDF, impression, aperçu).
#include <gtest/gtest.h>

#include <string>

#include "core/api/appel.h"
#include "core/documents/definition_pdf.h"
#include "core/documents/page_impression.h"
#include "core/documents/titre_officiel.h"
#include "core/formation/ecran_formation.h"
#include "core/formation/questions.h"
#include "core/formation/resultats.h"

namespace {

using namespace natavia::formation;
using natavia::modules::trouverModuleParId;
using json = nlohmann::json;

// The lookup returns a pointer that is dereferenced without a check, so module1 must exist in the
// catalogue or the tests that use it have undefined behaviour.
const auto& module1() { return *trouverModuleParId("module1"); }

// Reads the right indexes from the generated questions instead of hard-coding them, so the grading
// tests still hold if the position of a right answer changes. The order of the array is the order
// of the questions.
json bonnesReponses(const natavia::modules::DefinitionModule& m) {
  json r = json::array();
  for (const auto& q : questionsModule(m)) r.push_back(q.bonneIndex);
  return r;
}

// Les `n` premières questions justes, les autres fausses.
json reponsesAvec(int n) {
  json r = bonnesReponses(module1());
  // Moving one step modulo 3 gives a different index that stays within 0 to 2, so the answer is
  // wrong but still counts as answered. With n = 3, answers 3 and 4 are shifted, and a right index
  // of 2 becomes 0.
  for (int i = n; i < 5; ++i) r[i] = (r[i].get<int>() + 1) % 3;
  return r;
}

// A right answer is worth 4 points and the pass mark is 14, so 4 right answers (16) pass and 3
// (12) do not. Failed attempts still produce a record, with the state "en_cours".
TEST(Formation, NoteEtMessageSelonLesBonnesReponses) {
  struct Cas {
    int bonnes;
    int note;
    std::string etat;
    std::string message;
  };
  const Cas cas[] = {
      {5, 20, "reussi",
       "Évaluation réussie pour « " + module1().nom +
           " » : 20/20 (5/5 bonnes réponses). Certificat et corrigé "
           "officiels débloqués !"},
      {4, 16, "reussi", ""},
      {3, 12, "en_cours",
       "Note obtenue : 12/20 (3/5). Le seuil requis est de 14/20 — relisez le sujet ou le guide et réessayez."},
      {0, 0, "en_cours", ""},
  };
  for (const auto& c : cas) {
    // The last four digits of the millisecond time, 1234 here, end the certificate reference. The
    // empty stored result stands for a first attempt.
    const Correction r = corrigerEvaluation(module1(), reponsesAvec(c.bonnes), {}, "Awa", "12/12/2026", 1700000001234);
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(r.note, c.note);
    EXPECT_EQ(r.fiche["note"], c.note);
    EXPECT_EQ(r.fiche["etat"], c.etat);
    EXPECT_EQ(r.fiche["id"], "Awa::module1");
    EXPECT_EQ(r.fiche["reference"], "CERT-NVA-MODULE1-1234") << "numéro tiré dès la première tentative";
    // An empty message in the table means that the text is not compared for that case, not that an
    // empty text is expected.
    if (!c.message.empty()) {
      EXPECT_EQ(r.message, c.message);
    }
    // The success date must be a string exactly when the mark reaches 14; below that the field
    // holds something other than a string.
    EXPECT_EQ(r.fiche["date_reussite"].is_string(), c.note >= 14);
  }
}

TEST(Formation, UneQuestionSansReponseNEcritRien) {
  // Five ways to be incomplete: too few answers, a null, an index outside the options, a number
  // given as text, and a value that is not a list. The record must stay null in each, so a caller
  // has nothing to store.
  for (const json& reponses : {json::array({0, 1, 1, 0}), json::array({0, 1, 1, 0, nullptr}),
                               json::array({0, 1, 1, 0, 7}), json::array({0, 1, 1, 0, "1"}), json("abc")}) {
    const Correction r = corrigerEvaluation(module1(), reponses, {}, "Awa", "12/12/2026", 5);
    EXPECT_FALSE(r.complete);
    EXPECT_TRUE(r.fiche.is_null());
    EXPECT_EQ(r.message, "Répondez à l'ensemble des 5 questions avant de valider votre évaluation.");
  }
}

// The correction reports the mark of the attempt, while the record holds the best one. Two right
// answers give 8, but the stored 16 keeps its state, its success date and its reference.
TEST(Formation, UneMoinsBonneTentativeNeBaissePasLaNoteNiLesDates) {
  const ResultatModule stocke = lireResultat({{"note", 16},
                                              {"date_reussite", "01/12/2026"},
                                              {"date_delivrance", "01/12/2026"},
                                              {"reference", "CERT-NVA-MODULE1-0007"}});
  // The time 99999 ends in 9999, so a reference drawn again by mistake would differ from the
  // stored 0007 and fail the check below.
  const Correction r = corrigerEvaluation(module1(), reponsesAvec(2), stocke, "Awa", "12/12/2026", 99999);
  EXPECT_EQ(r.note, 8);
  EXPECT_EQ(r.fiche["note"], 16);
  EXPECT_EQ(r.fiche["etat"], "reussi");
  EXPECT_EQ(r.fiche["date_reussite"], "01/12/2026");
  EXPECT_EQ(r.fiche["reference"], "CERT-NVA-MODULE1-0007");
  EXPECT_NE(r.message.find("8/20"), std::string::npos);
}

// Fields of the wrong type are dropped one by one instead of failing the whole read: a mark given
// as text, a numeric reference and a boolean date.
TEST(Formation, ResultatMalTypeLuCommeAbsent) {
  const ResultatModule r = lireResultat({{"note", "16"}, {"reference", 12}, {"date_reussite", true}});
  EXPECT_FALSE(r.note);
  EXPECT_TRUE(r.reference.empty());
  EXPECT_TRUE(r.dateReussite.empty());
  // With the bad reference dropped, a new one is drawn. The time 42 is shorter than four digits
  // and is padded to 0042.
  const Correction c = corrigerEvaluation(module1(), reponsesAvec(3), r, "Awa", "12/12/2026", 42);
  EXPECT_EQ(c.fiche["note"], 12);
  EXPECT_EQ(c.fiche["reference"], "CERT-NVA-MODULE1-0042");
}

// Covers the fallbacks used to write questions for a sparse module. With no field marked as
// required, the first field's label serves as the option, and with no document declared, a title
// is made from the module name.
TEST(Formation, QuestionsDUnModuleSansChampObligatoireNiDocument) {
  natavia::modules::DefinitionModule m;
  m.id = "module9";
  m.nom = "Essai";
  m.objetCentral = "Objet";
  for (const char* libelle : {"Premier champ", "Second champ"}) {
    natavia::modules::DefinitionChamp champ;
    champ.libelle = libelle;
    m.champs.push_back(champ);
  }
  const auto q = questionsModule(m);
  ASSERT_EQ(q.size(), 5U);
  EXPECT_EQ(q[1].options[1], "Premier champ");
  EXPECT_EQ(q[2].options[1], "Document Essai A4");
  EXPECT_EQ(q[0].options[0], "Objet");
  // With the fields gone as well, the last fallback is the fixed word "Référence", so the question
  // still has an option to show.
  m.champs.clear();
  EXPECT_EQ(questionsModule(m)[1].options[1], "Référence");
}

// Builds passed results for module1 up to the given number, at 16/20, above the pass mark of 14.
// The learner's name goes into both the id and apprenant_id, which lets the screen test ask for
// somebody else's results.
json resultatsReussis(const std::string& apprenant, int nombreModules) {
  json r = json::array();
  for (int i = 1; i <= nombreModules; ++i)
    r.push_back({{"id", apprenant + "::module" + std::to_string(i)},
                 {"apprenant_id", apprenant},
                 {"module_id", "module" + std::to_string(i)},
                 {"note", 16},
                 {"reference", "CERT-NVA-MODULE" + std::to_string(i) + "-0001"},
                 {"date_reussite", "01/12/2026"},
                 {"date_delivrance", "02/12/2026"}});
  return r;
}

TEST(Formation, EcranProgressionCartesEtDiplome) {
  json resultats = resultatsReussis("Awa", 4);
  // An attempt below the pass mark must read "À reprendre", not "À commencer", and must count
  // neither as progress nor towards the diploma. It has no id, so the screen has to find it
  // through the learner and module fields.
  resultats.push_back({{"apprenant_id", "Awa"}, {"module_id", "module5"}, {"note", 8}});
  // The last argument gives the number of practice records for a module, and the 3 for module1
  // comes back in the line of its card.
  json e = ecranFormation("Awa", resultats, {{"module1", 3}});
  EXPECT_EQ(e["ligne"], "Apprenant : Awa · Progression : 4 module(s) réussi(s) sur 5 (seuil de réussite : 14/20).");
  EXPECT_TRUE(e["diplome"].is_null());
  EXPECT_EQ(e["cartes"][0]["badge"]["texte"], "Réussi");
  EXPECT_NE(e["cartes"][0]["ligne"].get<std::string>().find("Fiches d'entraînement créées : 3 · Note : 16/20"),
            std::string::npos);
  EXPECT_EQ(e["cartes"][0]["certificat"]["reference"], "CERT-NVA-MODULE1-0001");
  EXPECT_EQ(e["cartes"][4]["badge"]["texte"], "À reprendre");
  EXPECT_TRUE(e["cartes"][4]["certificat"].is_null());

  // Un autre apprenant ne voit pas ces résultats ; cinq modules réussis offrent le diplôme.
  EXPECT_EQ(ecranFormation("Koffi", resultats, {})["cartes"][0]["badge"]["texte"], "À commencer");
  EXPECT_EQ(ecranFormation("Awa", resultatsReussis("Awa", 5), {})["diplome"]["ligne"],
            "Tous les 5 modules ont atteint le seuil de 14/20.");
}

// Question sheet and answer key come from the same builder, switched by the second argument. The
// first option of the first question is its right answer, so it is "[ ]" on the sheet and "[X]" in
// the key.
TEST(Formation, SujetEtCorrige) {
  const json sujet = documentEvaluation(module1(), false, "Awa", json::array(), "12/12/2026", {}, "portrait");
  const json corrige = documentEvaluation(module1(), true, "Awa", resultatsReussis("Awa", 1), "12/12/2026", {}, "");
  EXPECT_EQ(sujet["reference"], "SUJ-NVA-MODULE1");
  EXPECT_EQ(corrige["reference"], "CORR-NVA-MODULE1");
  // Section 0 is the introduction, which carries the validated mark in the key, and the five
  // questions follow it. That is why the first question is read at index 1.
  ASSERT_EQ(sujet["sections"].size(), 6U);
  EXPECT_EQ(sujet["sections"][1]["points"][0], "[ ] " + module1().objetCentral);
  EXPECT_EQ(corrige["sections"][1]["points"][0], "[X] " + module1().objetCentral);
  EXPECT_EQ(corrige["sections"][1]["encadre"], "juridique");
  EXPECT_EQ(corrige["sections"][0]["paragraphes"][1],
            "Note validée : 16/20 (seuil officiel : 14/20 — 4 points par bonne réponse).");
  EXPECT_EQ(natavia::noyau::appel("nom_fichier_pdf", {{"producteur", "corrige"}, {"moduleId", "module2"}})["resultat"],
            "corrige-module2-nva.pdf");
}

// Builds title options through the same named call that other callers of the core use. The
// learner's name holds angle brackets to exercise escaping, and no delivery date is passed so that
// its fallback is used. The fixed clock ends in 1234, which the diploma reference relies on.
json titre(const std::string& type) {
  const json maintenant = {{"ms", 1765500001234LL}, {"annee", 2026}, {"mois", 12}, {"jour", 12}};
  return natavia::noyau::appel("options_titre", {{"titre",
                                                  {{"typeTitre", type},
                                                   {"apprenant", "Awa <Mbemba>"},
                                                   {"moduleNom", module1().nom},
                                                   {"note", 20},
                                                   {"dateReussite", "01/12/2026"},
                                                   {"reference", "CERT-NVA-MODULE1-0042"}}},
                                                 {"maintenant", maintenant}})["resultat"];
}

TEST(Formation, CertificatEtDiplomePdfImpressionEtApercu) {
  const json certificat = titre("certificat");
  EXPECT_EQ(certificat["titre"], "CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE");
  EXPECT_EQ(certificat["dateDocument"], "12/12/2026") << "date de délivrance absente : aujourd'hui";
  EXPECT_EQ(certificat["nomFichier"], "Certificat-ORVANE-CERT-NVA-MODULE1-0042.pdf");

  // The definition is serialised to text so that expected strings can be found wherever the layout
  // puts them. The name must appear unescaped here, and {n} and {N} are still page number
  // placeholders at this stage.
  const std::string pdf =
      natavia::documents::definitionEnJson(natavia::documents::construireDefinitionPdf(certificat)).dump();
  for (const char* attendu : {"Awa <Mbemba>", "CERT-NVA-MODULE1-0042", "note vérifiée de 20/20 (seuil requis : 14/20).",
                              "Décerné à", "Réf. CERT-NVA-MODULE1-0042 · Page {n} sur {N}", "Module validé"})
    EXPECT_NE(pdf.find(attendu), std::string::npos) << attendu;

  // The print page is HTML, so the name must appear escaped and its raw form nowhere. Its wording
  // is also shorter than in the PDF: no pass mark after the mark, and no "Décerné à".
  const std::string page = natavia::documents::construirePageImpression(certificat);
  EXPECT_NE(page.find("Awa &lt;Mbemba&gt;"), std::string::npos);
  EXPECT_EQ(page.find("Awa <Mbemba>"), std::string::npos);
  EXPECT_NE(page.find("note vérifiée de 20/20.</p>"), std::string::npos);
  EXPECT_EQ(page.find("Décerné à"), std::string::npos);

  // The preview returns data and not markup, so the name keeps its angle brackets. A title carries
  // no signature block, hence the null.
  const json apercu = natavia::noyau::appel("apercu_document", {{"options", certificat}})["resultat"];
  EXPECT_EQ(apercu["officiel"]["apprenant"], "Awa <Mbemba>");
  EXPECT_TRUE(apercu["signature"].is_null());

  // The helper passes a certificate reference here too, but a diploma ignores it and forms its own
  // from the last four digits of the clock: 1765500001234 gives 1234.
  const json diplome = titre("diplome");
  EXPECT_EQ(diplome["reference"], "DIPL-NVA-1234");
  EXPECT_EQ(diplome["nomFichier"], "Diplome-ORVANE-DIPL-NVA-1234.pdf");
  const std::string pdfDiplome =
      natavia::documents::definitionEnJson(natavia::documents::construireDefinitionPdf(diplome)).dump();
  EXPECT_NE(pdfDiplome.find("Intégralité des 5 modules métier"), std::string::npos);
}

}  // namespace

namespace {

// Magasin d'entraînement d'un navigateur : création, modification, rejeu et fiche réelle refusée.
TEST(Formation, FicheDExerciceDuMagasinDuNavigateur) {
  const auto appel = [](const json& a) { return natavia::noyau::appel("fiche_entrainement", a); };
  const json magasin = natavia::noyau::appel("magasin_entrainement", json::object())["resultat"];
  EXPECT_EQ(magasin["nom"], "orvane_com_orvane_natavia");
  EXPECT_EQ(magasin["version"], 1);
  EXPECT_EQ(magasin["tables"].size(), 6u);
  EXPECT_EQ(magasin["tables"].back(), "formation");

  // On creation the supplied 1999 date is ignored: both dates come from the clock, the version
  // starts at 1 and the practice flag is set. The whole object is compared, so an extra field
  // would fail the test as well.
  const json creee = appel({{"fiche", {{"id", "f1"}, {"mere_nom", "Essai"}, {"cree_le", "1999-01-01T00:00:00.000Z"}}},
                            {"opNeuf", "op1"},
                            {"maintenant", 1796026502123}})["resultat"];
  EXPECT_EQ(creee, (json{{"id", "f1"},
                         {"mere_nom", "Essai"},
                         {"op_uuid", "op1"},
                         {"version_enregistrement", 1},
                         {"cree_le", "2026-11-30T08:15:02.123Z"},
                         {"modifie_le", "2026-11-30T08:15:02.123Z"},
                         {"est_formation", true}}));
  // An update raises the version from 1 to 2 and keeps the creation date of the stored record. The
  // clock is 100,877 ms later, which takes 08:15:02.123 to 08:16:43.000.
  const json modifiee = appel({{"fiche", {{"id", "f1"}, {"mere_nom", "Essai 2"}}},
                               {"stockee", creee},
                               {"opNeuf", "op2"},
                               {"maintenant", 1796026603000}})["resultat"];
  EXPECT_EQ(modifiee["version_enregistrement"], 2);
  EXPECT_EQ(modifiee["cree_le"], creee["cree_le"]);
  EXPECT_EQ(modifiee["modifie_le"], "2026-11-30T08:16:43.000Z");
  // Sending the operation identifier that the stored record already carries is a replay: the
  // stored record comes back unchanged, and neither the new name "Autre" nor the later time is
  // applied. This makes a repeated request harmless.
  EXPECT_EQ(appel({{"fiche", {{"id", "f1"}, {"op_uuid", "op2"}, {"mere_nom", "Autre"}}},
                   {"stockee", modifiee},
                   {"maintenant", 1796026703000}})["resultat"],
            modifiee);
  // The stored record decides: with est_formation false the write is refused as a conflict, even
  // though the incoming record says nothing about its own kind.
  const json reelle = appel({{"fiche", {{"id", "f1"}}},
                             {"stockee", {{"id", "f1"}, {"est_formation", false}}},
                             {"opNeuf", "op3"},
                             {"maintenant", 1796026703000}});
  EXPECT_EQ(reelle["genre"], "conflit");
  EXPECT_EQ(reelle["erreur"], "Enregistrement refusé : une fiche réelle ne peut pas être modifiée en mode formation.");
  // The missing id is reported as an invalid argument, a different kind from the conflict above,
  // so callers can tell the two apart.
  EXPECT_EQ(appel({{"fiche", {{"mere_nom", "Sans id"}}}, {"opNeuf", "op4"}, {"maintenant", 1}})["genre"],
            "argument_invalide");
}

}  // namespace
