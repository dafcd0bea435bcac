#include "core/formation/operations_formation.h"

#include "core/api/arguments.h"
#include "core/documents/titre_officiel.h"
#include "core/echec/echec.h"
#include "core/fiches/fiche.h"
#include "core/fiches/nom_magasin.h"
#include "core/formation/ecran_formation.h"
#include "core/formation/questions.h"
#include "core/formation/resultats.h"
#include "core/modules/modules.h"
#include "core/produit/constantes.h"
#include "core/temps/instants.h"

namespace natavia::formation {

namespace {

using json = nlohmann::json;
namespace arg = noyau::arguments;

// A missing or unknown orientation becomes portrait, so the operations using this helper pass on
// just two possible values.
std::string orientation(const json& a) {
  return arg::texte(a, "orientation") == "landscape" ? "landscape" : "portrait";
}

json opEcranFormation(const json& a) {
  return ecranFormation(arg::texte(a, "apprenant"), arg::membre(a, "resultats"), arg::membre(a, "compteurs"));
}

json opQuizModule(const json& a) { return quizModule(arg::module(a)); }

// Unlike opQuizModule, this result includes bonneIndex and the explanation of each question.
json opQuestionsModule(const json& a) { return questionsEnJson(questionsModule(arg::module(a))); }

json opCorrigerEvaluation(const json& a) {
  const auto& m = arg::module(a);
  // A single instant supplies both the date of the day and the milliseconds used in a new
  // reference, so the two cannot disagree.
  const auto maintenant = arg::maintenant(a);
  const std::string apprenant = arg::texte(a, "apprenant");
  // The stored result for this learner and module is looked up first, because the correction keeps
  // its best mark, reference and dates.
  const Correction c =
      corrigerEvaluation(m, arg::membre(a, "reponses"), resultatDe(arg::membre(a, "resultats"), apprenant, m.id),
                         apprenant, modules::dateDuJour(maintenant), maintenant.ms);
  // When complete is false, fiche is null and note is 0, so complete has to be tested before
  // anything is written.
  return {{"complete", c.complete}, {"bonnes", c.bonnes}, {"note", c.note}, {"fiche", c.fiche}, {"message", c.message}};
}

// Magasin du navigateur d'un appareil secondaire : il ne garde que l'entraînement.
json opMagasinEntrainement(const json&) {
  json tables = json::array();
  for (const auto& m : modules::definitionsModules()) tables.push_back(m.table);
  // The results table belongs to no single module, so it is added after the tables taken from the
  // definitions.
  tables.push_back("formation");
  return {{"nom", fiches::nomMagasin(produit::kIdentifiantPaquet)}, {"version", 1}, {"tables", std::move(tables)}};
}

// Fiche d'exercice à écrire dans ce magasin, aux règles de l'enregistrement natif (sans journal).
json opFicheEntrainement(const json& a) {
  const json& stockee = arg::membre(a, "stockee");
  const json& fiche = arg::objet(a, "fiche");
  const auto id = fiches::texteNonVide(fiche, "id");
  if (!id) throw Echec{Genre::ArgumentInvalide, "Argument « fiche » : identifiant attendu (id)."};
  const std::string op = fiches::texteNonVide(fiche, "op_uuid").value_or(arg::texte(a, "opNeuf"));
  if (op.empty()) throw Echec{Genre::ArgumentInvalide, "Argument « opNeuf » : identifiant d'opération attendu."};
  if (fiches::estRejeu(stockee, op)) return stockee;
  if (auto r = fiches::controlerMelangeFormation(stockee, true); !r) throw r.echec();
  return fiches::construireFiche(stockee, fiche, *id, op, temps::isoDepuisMs(arg::instant(a, "maintenant")), true);
}

json opDocumentEvaluation(const json& a) {
  return documentEvaluation(arg::module(a), arg::booleen(a, "corrige"), arg::texte(a, "apprenant"),
                            arg::membre(a, "resultats"), modules::dateDuJour(arg::maintenant(a)),
                            arg::membre(a, "structure"), orientation(a));
}

// Dates absentes : aujourd'hui. Diplôme : dates du jour et "DIPL-NVA-<4 chiffres>" à chaque ouverture.
json opOptionsTitre(const json& a) {
  // Works on a copy, because dates, reference and orientation are filled in below.
  json titre = arg::membre(a, "titre");
  if (!titre.is_object()) throw Echec{Genre::ArgumentInvalide, "Le titre doit être un objet (titre)."};
  const auto maintenant = arg::maintenant(a);
  const std::string aujourdhui = modules::dateDuJour(maintenant);
  // An absent typeTitre reads as empty and is treated as a certificate; one that is not a string
  // makes value() throw.
  const bool diplome = titre.value("typeTitre", "") == "diplome";
  // The order of the tests matters: the type is checked before get<std::string>, which throws on
  // anything but a string. A certificate keeps each non-empty date it brings, even if the other
  // one has to be filled.
  for (const char* cle : {"dateReussite", "dateDelivrance"})
    if (diplome || !titre.contains(cle) || !titre[cle].is_string() || titre[cle].get<std::string>().empty())
      titre[cle] = aujourdhui;
  if (diplome) {
    // Replaces any reference supplied for a diploma. An instant ending in 0042 gives the digits
    // 0042. A certificate keeps the reference it came with.
    titre["reference"] = std::string("DIPL-") + produit::kAbreviation + "-" + quatreDerniersChiffres(maintenant.ms);
  }
  // Must be set before optionsTitre, which receives the completed title.
  titre["orientation"] = orientation(a);
  json options = documents::optionsTitre(titre);
  // The file name uses the reference found in the finished options, not the one in the title, so
  // it follows whatever optionsTitre settled on.
  options["nomFichier"] =
      documents::nomFichierTitre(diplome ? "diplome" : "certificat", options["reference"].get<std::string>());
  return options;
}

}  // namespace

// Opérations de la formation, réunies aux autres par core/api/operations.cpp (lecture des arguments
// et refus communs décrits là).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | ecran_formation    | {apprenant, resultats (table formation), compteurs {moduleId: fiches d'entraînement}} | {titre, ligne, reussis, cartes:[{moduleId, nom, icone, ligne, badge, reussi, certificat|null}], diplome|null} |
// | quiz_module        | {moduleId} | {moduleId, titre, questions:[{id, legende, options}]} (sans la bonne réponse) |
// | questions_module   | {moduleId} | [{id, enonce, options, bonneIndex, explication}] |
// | corriger_evaluation | {moduleId, reponses:[indice…], apprenant, resultats, maintenant} | {complete, bonnes, note, fiche (à écrire dans formation), message} |
// | magasin_entrainement | —       | {nom "orvane_<identifiant du produit>", version (du schéma), tables (tables des modules puis "formation")} : magasin du navigateur d'un appareil secondaire |
// | fiche_entrainement | {fiche (avec id), stockee (ou null), opNeuf, maintenant (ms)} | fiche d'exercice à écrire (version + 1, dates, est_formation vrai) ; rejeu du même op_uuid : la fiche stockée ; fiche réelle : refus conflit |
// | document_evaluation | {moduleId, corrige, apprenant, resultats, structure, orientation?, maintenant} | OptionsDocument du sujet ou du corrigé |
// | options_titre      | {titre:{typeTitre, apprenant, moduleNom?, note?, dateReussite?, dateDelivrance?, reference?}, orientation?, maintenant} | OptionsDocument du certificat ou du diplôme (modeOfficielOrvane), nomFichier ; "Le titre doit être un objet (titre)." |
const noyau::TableOperations& operationsFormation() {
  static const noyau::TableOperations table = {
      {"ecran_formation", opEcranFormation},           {"quiz_module", opQuizModule},
      {"questions_module", opQuestionsModule},         {"corriger_evaluation", opCorrigerEvaluation},
      {"magasin_entrainement", opMagasinEntrainement}, {"fiche_entrainement", opFicheEntrainement},
      {"document_evaluation", opDocumentEvaluation},   {"options_titre", opOptionsTitre},
  };
  return table;
}

}  // namespace natavia::formation
