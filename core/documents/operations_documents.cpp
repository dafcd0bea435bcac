/*
 * Answers two operations on the A4 page: the geometry of a sheet for an orientation, and the PDF
 * definition built from an options object, which first passes a shape check that the print and
 * preview operations share.
 */
#include "core/documents/operations_documents.h"

#include "core/api/arguments.h"
#include "core/api/operations.h"
#include "core/documents/definition_pdf.h"
#include "core/documents/gabarit.h"

namespace natavia::documents {

nlohmann::json opGabaritPage(const nlohmann::json& arguments) {
  const GabaritPage g = gabaritPage(noyau::arguments::texte(arguments, "orientation", "portrait"));
  // The orientation is rebuilt from the paysage flag rather than echoed, so the answer is one of
  // two words whatever text came in.
  return {{"orientation", g.paysage ? "landscape" : "portrait"},
          {"largeurPt", g.largeurPt},
          {"hauteurPt", g.hauteurPt},
          {"largeurUtilePt", g.largeurUtilePt},
          {"margePt", g.margePt},
          {"margeBasPt", g.margeBasPt},
          {"margeCssMm", g.margeCssMm},
          {"maxColonnes", g.maxColonnes},
          {"maxChampsVierge", g.maxChampsVierge},
          {"taillePolicePt", g.taillePolicePt},
          {"boitesParLigne", g.boitesParLigne},
          {"lignesVierge", g.lignesVierge},
          {"libelleFormat", g.libelleFormat}};
}

// Hands back a reference, not a copy: keep arguments alive while the options are in use.
const nlohmann::json& argumentOptions(const nlohmann::json& arguments) {
  const nlohmann::json& options = noyau::arguments::membre(arguments, "options");
  if (!options.is_object()) throw Echec{Genre::ArgumentInvalide, "Le document doit être un objet (options)."};
  return options;
}

nlohmann::json opDefinitionPdf(const nlohmann::json& arguments) {
  return definitionEnJson(construireDefinitionPdf(argumentOptions(arguments)));
}

}  // namespace natavia::documents
