/*
 * Composes the training screen, the quiz card and the printable evaluation as JSON. Stored results
 * are looked up through resultatDe for each learner and module, and the questions are rebuilt from
 * the module definition by questionsModule, so the quiz and the printed papers show the same
 * wording in the same order. Nothing is stored here: each function depends on its arguments, the
 * module definitions and the product constants.
 */
#include "core/formation/ecran_formation.h"

#include "core/formation/questions.h"
#include "core/formation/resultats.h"
#include "core/produit/constantes.h"
#include "core/structure/structure.h"
#include "core/texte/casse.h"

namespace natavia::formation {

using nlohmann::json;

namespace {

// Writes a mark without useless decimals: 14.0 gives "14", and 12.5 goes through "12.500000" to
// give "12.5".
std::string texteNote(double note) {
  const auto entiere = static_cast<long long>(note);
  // The round trip through an integer is exact only for a whole mark, which then needs no decimal
  // handling.
  if (static_cast<double>(entiere) == note) return std::to_string(entiere);
  std::string t = std::to_string(note);
  t.erase(t.find_last_not_of('0') + 1);
  // A fraction too small for the six decimals of to_string leaves "0." once the zeros are gone, so
  // the trailing point must go too.
  if (!t.empty() && t.back() == '.') t.pop_back();
  return t;
}

std::string enMajusculesId(const std::string& id) { return texte::enMajuscules(id); }

}  // namespace

// Walks the module definitions rather than the stored results, so a module never attempted still
// gets its card and results for unknown modules are ignored.
json ecranFormation(const std::string& apprenant, const json& resultats, const json& compteurs) {
  const auto& modules = modules::definitionsModules();
  json cartes = json::array();
  int reussis = 0;
  for (const auto& m : modules) {
    const ResultatModule r = resultatDe(resultats, apprenant, m.id);
    const bool reussi = estReussi(r);
    if (reussi) ++reussis;
    // The contains test must come first, because operator[] on a const object requires the key to
    // exist. The const reference keeps the resulting temporary alive for the rest of the
    // iteration.
    const json& compte = compteurs.is_object() && compteurs.contains(m.id) ? compteurs[m.id] : json();
    // A missing or non-integer counter is shown as 0.
    const long long creees = compte.is_number_integer() ? compte.get<long long>() : 0;
    const std::string note = r.note ? texteNote(*r.note) + "/20" : std::string("À évaluer");
    // The missing mark is tested first: no mark means not started, while a mark of 0 means to be
    // retaken.
    json badge = !r.note  ? json{{"texte", "À commencer"}, {"couleur", "orange"}}
                 : reussi ? json{{"texte", "Réussi"}, {"couleur", "vert"}}
                          : json{{"texte", "À reprendre"}, {"couleur", "orange"}};
    // The certificate member is null until the module is passed. A passed result stored without a
    // reference gets the form of referenceCertificat without digits, which stays the same each
    // time the screen is built.
    cartes.push_back(
        {{"moduleId", m.id},
         {"nom", m.nom},
         {"icone", m.icone},
         {"ligne", "Exercice guidé sur « " + m.objetCentral +
                       " » · Fiches d'entraînement créées : " + std::to_string(creees) + " · Note : " + note},
         {"badge", std::move(badge)},
         {"reussi", reussi},
         {"certificat",
          reussi ? json{{"typeTitre", "certificat"},
                        {"apprenant", apprenant},
                        {"moduleNom", m.nom},
                        {"note", r.note ? json(*r.note) : json(0)},
                        {"dateReussite", r.dateReussite},
                        {"dateDelivrance", r.dateDelivrance},
                        {"reference", r.reference.empty() ? referenceCertificat(m.id, std::nullopt) : r.reference}}
                 : json()}});
  }
  const std::string total = std::to_string(modules.size());
  // Without the empty test, a list of no modules would give 0 == 0 and grant the diploma.
  const bool diplome = !modules.empty() && reussis == static_cast<int>(modules.size());
  // The 14/20 in these texts is literal, so a change to kSeuilReussite has to be carried over here
  // by hand.
  return {{"titre", std::string("Formation officielle — ") + produit::kNomAffiche},
          {"ligne", "Apprenant : " + apprenant + " · Progression : " + std::to_string(reussis) +
                        " module(s) réussi(s) sur " + total + " (seuil de réussite : 14/20)."},
          {"reussis", reussis},
          {"cartes", std::move(cartes)},
          {"diplome", diplome ? json{{"titre", "Diplôme officiel ORVANE de fin de formation acquis"},
                                     {"ligne", "Tous les " + total + " modules ont atteint le seuil de 14/20."}}
                              : json()}};
}

// The options keep the order of questionsModule, because corrigerEvaluation compares the position
// chosen with bonneIndex.
json quizModule(const modules::DefinitionModule& m) {
  json questions = json::array();
  const auto liste = questionsModule(m);
  for (std::size_t i = 0; i < liste.size(); ++i)
    questions.push_back({{"id", liste[i].id},
                         {"legende", "Question " + std::to_string(i + 1) + "/5 — " + liste[i].enonce},
                         {"options", liste[i].options}});
  return {
      {"moduleId", m.id}, {"titre", "Évaluation vérifiée — " + m.nom + " (notée sur 20)"}, {"questions", questions}};
}

// Builds both papers from one question loop. The corrected copy differs by its opening section,
// the ticked option, and the answer and explanation added under each question. The stored results
// are read just for the corrected copy.
json documentEvaluation(const modules::DefinitionModule& m, bool corrige, const std::string& apprenant,
                        const json& resultats, const std::string& date, const json& structure,
                        const std::string& orientation) {
  const std::string objet = " (" + m.objetCentral + ").";
  json sections = json::array();
  if (corrige) {
    const ResultatModule r = resultatDe(resultats, apprenant, m.id);
    sections.push_back({{"titre", "Rappel pédagogique & barème (/20)"},
                        {"encadre", "simple"},
                        {"paragraphes",
                         {"Apprenant : " + apprenant + " · Module évalué : " + m.nom + objet,
                          "Note validée : " + texteNote(r.note.value_or(kSeuilReussite)) +
                              "/20 (seuil officiel : 14/20 — 4 points par bonne réponse)."}}});
  } else {
    sections.push_back({{"titre", "Consignes de l'évaluation (/20)"},
                        {"encadre", "simple"},
                        {"paragraphes",
                         {"Apprenant : " + apprenant + " · Module : " + m.nom + objet,
                          "Cochez une seule réponse par question (5 questions × 4 points = 20 points, seuil de "
                          "réussite : 14/20)."}}});
  }
  const auto questions = questionsModule(m);
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const Question& q = questions[i];
    json points = json::array();
    // The bound matches the three options of Question. With bonneIndex 1, the corrected copy gives
    // "[ ] ", "[X] ", "[ ] "; the blank paper leaves the three boxes empty.
    for (int o = 0; o < 3; ++o)
      points.push_back(std::string(corrige && o == q.bonneIndex ? "[X] " : "[ ] ") + q.options[o]);
    json section = {{"titre", "Question " + std::to_string(i + 1) + "/5 — " + q.enonce}, {"points", points}};
    if (corrige) {
      section["encadre"] = "juridique";
      // Two plain strings in braces make a JSON array here, not a key and its value.
      section["paragraphes"] = {"Bonne réponse : " + q.options[q.bonneIndex], "Explication : " + q.explication};
    }
    sections.push_back(std::move(section));
  }
  const std::string id = enMajusculesId(m.id);
  // The reference is built from the kind of paper, the product abbreviation and the module id,
  // with no date or time, so printing the same paper again repeats it. An orientation other than
  // "landscape" becomes portrait.
  return {{"titre", (corrige ? "Corrigé officiel d'évaluation — " : "Sujet d'évaluation officielle — ") + m.nom},
          {"sousTitre", std::string(produit::kNomAffiche) + " · Formation hors ligne certifiante"},
          {"reference", (corrige ? "CORR-" : "SUJ-") + std::string(produit::kAbreviation) + "-" + id},
          {"dateDocument", date},
          {"structure", structure::fusionnerStructure(structure)},
          {"orientation", orientation == "landscape" ? "landscape" : "portrait"},
          {"sections", std::move(sections)},
          {"signable", false}};
}

}  // namespace natavia::formation
