/*
 * Reads stored training results, marks an attempt and prepares the record that replaces the stored
 * one. The caller finds the previous result with resultatDe and passes it to corrigerEvaluation,
 * which merges it with the new attempt and returns the record without saving it. The id built from
 * learner and module stays the same from one attempt to the next.
 */
#include "core/formation/resultats.h"

#include <algorithm>
#include <cstdio>

#include "core/formation/questions.h"
#include "core/lecture/membres.h"
#include "core/produit/constantes.h"
#include "core/texte/casse.h"

namespace natavia::formation {

using nlohmann::json;

ResultatModule lireResultat(const json& fiche) {
  ResultatModule r;
  const json& note = lecture::membre(fiche, "note");
  // A number outside the scale is brought back to it: 25 reads as 20 and -3 as 0. Any other type
  // leaves the mark absent.
  if (note.is_number()) r.note = std::clamp(note.get<double>(), 0.0, 20.0);
  r.dateReussite = lecture::texteDe(fiche, "date_reussite");
  r.dateDelivrance = lecture::texteDe(fiche, "date_delivrance");
  r.reference = lecture::texteDe(fiche, "reference");
  return r;
}

std::string idResultat(const std::string& apprenant, const std::string& moduleId) {
  return apprenant + "::" + moduleId;
}

ResultatModule resultatDe(const json& fiches, const std::string& apprenant, const std::string& moduleId) {
  if (!fiches.is_array()) return {};
  for (const auto& f : fiches) {
    const json& module = lecture::membre(f, "module_id");
    // The string type is checked before get<std::string> on the next line, so a malformed record
    // is skipped instead of throwing. The first matching record wins if there are duplicates.
    if (!module.is_string() || lecture::texteDe(f, "apprenant_id") != apprenant) continue;
    if (module.get<std::string>() == moduleId) return lireResultat(f);
  }
  return {};
}

// Marks given here move in steps of 4, so three right answers (12) fail and four (16) pass.
bool estReussi(const ResultatModule& r) { return r.note && *r.note >= kSeuilReussite; }

std::string quatreDerniersChiffres(std::int64_t ms) {
  char chiffres[24];
  // The remainder of a negative number is negative in C++, so 10000 is added and the remainder
  // taken again: -1 gives 9999. The format pads 42 to "0042".
  std::snprintf(chiffres, sizeof chiffres, "%04lld", static_cast<long long>((ms % 10000 + 10000) % 10000));
  return chiffres;
}

std::string referenceCertificat(const std::string& moduleId, std::optional<std::int64_t> ms) {
  std::string reference = std::string("CERT-") + produit::kAbreviation + "-" + texte::enMajuscules(moduleId);
  return ms ? reference + "-" + quatreDerniersChiffres(*ms) : reference;
}

namespace {

// Les notes sont des multiples de 4 : écrites en entier quand elles le sont.
json valeurNote(double n) {
  const auto entiere = static_cast<long long>(n);
  return static_cast<double>(entiere) == n ? json(entiere) : json(n);
}

json texteOuNul(const std::string& t) { return t.empty() ? json() : json(t); }

}  // namespace

Correction corrigerEvaluation(const modules::DefinitionModule& m, const json& reponses, const ResultatModule& stocke,
                              const std::string& apprenant, const std::string& aujourdhui, std::int64_t maintenantMs) {
  const auto questions = questionsModule(m);
  Correction c;
  int repondues = 0;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    // A list that is too short, or not a list, gives null for the missing positions; extra entries
    // are ignored.
    const json reponse = reponses.is_array() && i < reponses.size() ? reponses[i] : json();
    // The type is tested before the value is read. The range 0 to 2 covers the three options, and
    // anything else counts as unanswered rather than wrong.
    if (!reponse.is_number_integer() || reponse.get<long long>() < 0 || reponse.get<long long>() > 2) continue;
    ++repondues;
    if (reponse.get<int>() == questions[i].bonneIndex) ++c.bonnes;
  }
  // Returns before a mark or record is set, although bonnes may already count some right answers.
  if (repondues < kNombreQuestions) {
    c.message = "Répondez à l'ensemble des 5 questions avant de valider votre évaluation.";
    return c;
  }
  c.complete = true;
  c.note = c.bonnes * kPointsParQuestion;
  // With 16 stored and 12 now, the record keeps 16 and stays "reussi", while c.note and the
  // message report 12.
  const double meilleure = std::max(stocke.note.value_or(0), static_cast<double>(c.note));
  // A reference is created at the first complete attempt, even a failed one, and reused
  // afterwards.
  const std::string reference = stocke.reference.empty() ? referenceCertificat(m.id, maintenantMs) : stocke.reference;
  std::string dateReussite = stocke.dateReussite;
  std::string dateDelivrance = stocke.dateDelivrance;
  if (meilleure >= kSeuilReussite) {
    // Only empty dates are filled, so passing again later does not move the original ones.
    if (dateReussite.empty()) dateReussite = aujourdhui;
    if (dateDelivrance.empty()) dateDelivrance = aujourdhui;
  }
  c.fiche = {{"id", idResultat(apprenant, m.id)},
             {"apprenant_id", apprenant},
             {"module_id", m.id},
             {"etat", meilleure >= kSeuilReussite ? "reussi" : "en_cours"},
             {"note", valeurNote(meilleure)},
             {"date_reussite", texteOuNul(dateReussite)},
             {"date_delivrance", texteOuNul(dateDelivrance)},
             {"reference", reference}};
  const std::string note = std::to_string(c.note);
  const std::string bonnes = std::to_string(c.bonnes);
  // The message judges this attempt alone, unlike "etat", which follows the best mark.
  c.message = c.note >= kSeuilReussite
                  ? "Évaluation réussie pour « " + m.nom + " » : " + note + "/20 (" + bonnes +
                        "/5 bonnes réponses). Certificat et corrigé officiels débloqués !"
                  : "Note obtenue : " + note + "/20 (" + bonnes +
                        "/5). Le seuil requis est de 14/20 — relisez le sujet ou le guide et réessayez.";
  return c;
}

}  // namespace natavia::formation
