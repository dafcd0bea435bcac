/*
 * Adapts the kernel's JSON arguments to the functions that build, preview, print and share
 * documents. Each operation reads its arguments, refuses or bounds some of them, calls one
 * producer and returns its result as JSON; the PDF file name is the exception, being composed
 * here. Refusals are thrown as an Echec of kind ArgumentInvalide, so nothing is returned in that
 * case. The orientation and document header helpers are shared, which keeps the choice of a
 * remembered orientation the same wherever they are used.
 */
#include "core/documents/operations_producteurs.h"

#include <algorithm>

#include "core/alignement/alignement.h"
#include "core/alignement/orientation.h"
#include "core/api/arguments.h"
#include "core/api/operations.h"
#include "core/documents/apercu.h"
#include "core/documents/operations_documents.h"
#include "core/documents/options_module.h"
#include "core/documents/page_impression.h"
#include "core/documents/synthese.h"
#include "core/documents/whatsapp.h"
#include "core/echec/echec.h"
#include "core/produit/constantes.h"
#include "core/texte/casse.h"

namespace natavia::documents {

namespace {

using json = nlohmann::json;
namespace arg = noyau::arguments;
using arg::nombre;

// Refus d'un argument hors de son domaine.
[[noreturn]] void refuser(std::string message) { throw Echec{Genre::ArgumentInvalide, std::move(message)}; }

// L'orientation demandée, sinon celle mémorisée pour le genre (`orientations` : la préférence).
std::string orientationDemandee(const json& arguments, const std::string& genre) {
  const std::string orientation = arg::texte(arguments, "orientation");
  // Only an absent or empty orientation falls back to the preference stored under genre. A
  // non-empty value that is not recognised is refused below rather than replaced.
  if (orientation.empty()) return alignement::lireOrientations(arg::membre(arguments, "orientations"))[genre];
  if (!alignement::estOrientation(orientation)) refuser("Orientation inconnue : « " + orientation + " ».");
  return orientation;
}

// genre selects only the remembered orientation. The structure is passed on as received, and the
// date is derived from the moment given by the arguments.
EnTeteDocument enTete(const json& arguments, const std::string& genre) {
  return {arg::membre(arguments, "structure"), modules::dateDuJour(arg::maintenant(arguments)),
          orientationDemandee(arguments, genre)};
}

}  // namespace

json opOptionsModule(const json& a) {
  const auto& m = arg::module(a);
  const std::string type = arg::texte(a, "typeDocument");
  if (type != "fiche" && type != "liste" && type != "vierge")
    refuser("Genre de document inconnu : « " + type + " » (fiche, liste ou vierge).");
  const json& fiches = arg::membre(a, "fiches");
  // Null is accepted, so a caller may leave fiches out, as for a blank form; an object or a text
  // is refused.
  if (!fiches.is_null() && !fiches.is_array()) refuser("Les fiches doivent former une liste.");
  // The alignment map covers several modules; only the settings filed under this module's id are
  // handed to the builder.
  const auto reglages = alignement::reglagesModule(alignement::lireCarte(arg::membre(a, "alignement")), m.id);
  return construireOptionsModule(m, fiches, arg::texte(a, "titre"), type, enTete(a, type), reglages);
}

json opOptionsFicheVierge(const json& a) { return optionsFicheVierge(arg::module(a), enTete(a, "vierge")); }

// Portrait d'abord ; l'orientation choisie dans le visualiseur n'est pas mémorisée.
json opRapportSynthese(const json& a) {
  const EnTeteDocument entete{arg::membre(a, "structure"), modules::dateDuJour(arg::maintenant(a)),
                              arg::texte(a, "orientation") == "landscape" ? "landscape" : "portrait"};
  return rapportSynthese(arg::membre(a, "tables"), arg::booleen(a, "secondaire"), entete);
}

json opPageImpression(const json& a) { return construirePageImpression(argumentOptions(a)); }

json opApercuDocument(const json& a) {
  // Clamping comes before the cast because converting an out-of-range double to long is undefined.
  // A page of -3 becomes 0, 2.7 becomes 2, and the upper bound fits even a 32-bit long.
  return apercuDocument(argumentOptions(a), static_cast<long>(std::clamp(nombre(a, "page", 0), 0.0, 1e9)));
}

json opZoomApercu(const json& a) {
  const Zoom z =
      zoomAjuste(arg::texte(a, "mode", "width"), nombre(a, "facteur", 1), nombre(a, "largeurScene", 0),
                 nombre(a, "hauteurScene", 0), nombre(a, "largeurFeuille", 794), nombre(a, "hauteurFeuille", 1123));
  return {{"facteur", z.facteur}, {"libelle", z.libelle}};
}

json opPasZoom(const json& a) {
  const Zoom z = zoomPas(nombre(a, "facteur", 1), static_cast<int>(nombre(a, "sens", 1)));
  return {{"facteur", z.facteur}, {"libelle", z.libelle}};
}

json opRecapitulatifWhatsApp(const json& a) {
  const auto& m = arg::module(a);
  const json& fiche = arg::membre(a, "fiche");
  if (!fiche.is_object()) refuser("La fiche doit être un objet.");
  return recapitulatifWhatsApp(m, fiche, arg::membre(a, "structure"));
}

json opAdresseWhatsApp(const json& a) { return adresseWhatsApp(arg::texte(a, "message"), arg::texte(a, "numero")); }

// Producteurs : "module" (fiche ou registre), "vierge" et les bases fixes (« Synthese-nva »…).
json opNomFichierPdf(const json& a) {
  const std::string producteur = arg::texte(a, "producteur");
  // Read before the producer is examined, so an unknown orientation is refused even for names that
  // do not contain one, such as the guide's.
  const std::string orientation = orientationDemandee(a, "derniere");
  const bool partage = arg::booleen(a, "partage");
  // The upper bound of 9e15 stays below 2^53, where a double still holds whole numbers exactly,
  // and fits a long long. A value of 1500.7 is written "1500".
  const std::string ms = std::to_string(static_cast<long long>(std::clamp(nombre(a, "ms", 0), 0.0, 9e15)));
  // Used by the "module" and "vierge" names only. For a module with id "x" in portrait, ms = 1500
  // gives "x-portrait-1500.pdf", and sharing gives "x-portrait.pdf".
  const std::string suffixe = partage ? ".pdf" : "-" + ms + ".pdf";
  if (producteur == "module") return arg::module(a).id + "-" + orientation + suffixe;
  if (producteur == "vierge") return "fiche-vierge-" + arg::module(a).id + "-" + orientation + suffixe;
  if (producteur == "synthese")
    return "Synthese-" + texte::enMinuscules(produit::kAbreviation) + "-" + orientation + ".pdf";
  if (producteur == "rapport_mensuel") {
    const std::string periode = arg::texte(a, "periode");
    // Requires six bytes, all ASCII digits: "202611" passes, "2026-11" is refused. The period
    // therefore adds no separator or path character to the file name.
    if (periode.size() != 6 || periode.find_first_not_of("0123456789") != std::string::npos)
      refuser("Période attendue au format AAAAMM (periode) : « " + periode + " ».");
    return "Rapport-mensuel-" + periode + "-" + texte::enMinuscules(produit::kAbreviation) + "-" + orientation + ".pdf";
  }
  const std::string nva = texte::enMinuscules(produit::kAbreviation);
  // The producer's own name serves as the prefix, which works because the test has just limited it
  // to these two words.
  if (producteur == "sujet" || producteur == "corrige")
    return producteur + "-" + arg::module(a).id + "-" + nva + ".pdf";
  if (producteur == "guide") return "Guide-Aide-" + nva + ".pdf";
  if (producteur == "equipe")
    return "Equipe-WiFi-" + texte::enMinuscules(produit::kAbreviation) + "-" + orientation + ".pdf";
  if (producteur == "journal")
    return "Journal-Audit-SHA256-" + texte::enMinuscules(produit::kAbreviation) + "-" + orientation + ".pdf";
  // refuser is marked noreturn, so this path needs no return value.
  refuser("Producteur de document inconnu : « " + producteur + " ».");
}

}  // namespace natavia::documents
