/*
 * Builds the JSON model of one preview page from a document's options, and computes the zoom at
 * which the page is shown. apercuDocument first settles orientation, page count and a valid page
 * index, then fills in the header, pairs, tables, charts, sections and signature. The paging
 * helpers must agree: uneSeulePage decides both the page count and whether the main table is
 * sliced, and lignesParPageApercu sizes both. The zoom functions are independent of the document
 * and return a factor with its percentage label. No state is kept between calls.
 */
#include "core/documents/apercu.h"

#include <algorithm>
#include <cmath>

#include "core/alignement/alignement.h"
#include "core/alignement/orientation.h"
#include "core/documents/gabarit.h"
#include "core/documents/graphique.h"
#include "core/documents/lecture_options.h"
#include "core/documents/titre_officiel.h"
#include "core/formulaire/nombres.h"
#include "core/lecture/membres.h"

namespace natavia::documents {

namespace {

using json = nlohmann::json;
using formulaire::valeurEnTexte;
using lecture::membre;
using lecture::texteDe;
using lecture::vraiDe;

// Only a plain table is split into pages. One non-empty list of pairs, sections, charts or extra
// tables, or an object in modeOfficielOrvane, puts the whole document on one page.
bool uneSeulePage(const json& options) {
  return !listeMembre(options, "pairesFiche").empty() || !listeMembre(options, "sections").empty() ||
         !listeMembre(options, "graphiques").empty() || !listeMembre(options, "tableaux").empty() ||
         membre(options, "modeOfficielOrvane").is_object();
}

// The density held in pad is replaced by its screen margins, so the page receives measurements
// rather than the density itself.
json styleEnJson(const StyleCellule& s) {
  return {{"h", s.h}, {"v", s.v}, {"pad", alignement::margesDensite(s.pad).ecran}};
}

// `options` : le document lui-même (tableau principal) ou l'un de ses tableaux suivants ;
// `entier` : toutes les lignes sur la page.
json tableauDeLaPage(const json& options, long page, bool derniere, bool paysage, bool entier) {
  // Headers define the table: without them the result is null even if rows exist, and their count
  // fixes the number of cells in each row and in the totals.
  const json& entetes = listeMembre(options, "entetes");
  if (entetes.empty()) return nullptr;
  const json& lignes = listeMembre(options, "lignes");
  std::size_t debut = 0;
  std::size_t fin = lignes.size();
  if (!entier) {
    // Both bounds are capped at the row count. With 40 portrait rows, page 2 (counted from zero)
    // covers rows 36 to 39. The cast needs a non-negative page, which the clamp in apercuDocument
    // provides.
    const auto parPage = static_cast<std::size_t>(lignesParPageApercu(paysage ? "landscape" : "portrait"));
    debut = std::min(lignes.size(), static_cast<std::size_t>(page) * parPage);
    fin = std::min(lignes.size(), debut + parPage);
  }
  json enTetes = json::array();
  for (std::size_t c = 0; c < entetes.size(); ++c) {
    // Row -1 stands for the header line when asking styleCellule for a style.
    json cellule = styleEnJson(styleCellule(options, -1, c));
    cellule["texte"] = valeurEnTexte(entetes[c]);
    enTetes.push_back(std::move(cellule));
  }
  json corps = json::array();
  for (std::size_t r = debut; r < fin; ++r) {
    json cellules = json::array();
    for (std::size_t c = 0; c < entetes.size(); ++c) {
      // Styles are looked up by the row's index in the whole document, not on the page, so a row
      // keeps its style wherever the page break falls; rang follows the same numbering.
      json cellule = styleEnJson(styleCellule(options, static_cast<long>(r), c));
      // A short row, or one that is not an array, is filled with empty cells so the columns stay
      // aligned.
      const std::string texte = lignes[r].is_array() && c < lignes[r].size() ? valeurEnTexte(lignes[r][c]) : "";
      cellule["coupe"] = aMotTropLong(texte);
      cellule["texte"] = texte;
      cellules.push_back(std::move(cellule));
    }
    corps.push_back({{"rang", r}, {"cellules", std::move(cellules)}});
  }
  // totaux stays null before the last page or when no totals are given. A short totals line is
  // padded with empty texts up to the header count.
  json totaux = nullptr;
  const json& ligneTotaux = listeMembre(options, "ligneTotaux");
  if (derniere && !ligneTotaux.empty()) {
    totaux = json::array();
    for (std::size_t c = 0; c < entetes.size(); ++c) {
      totaux.push_back({{"texte", c < ligneTotaux.size() ? valeurEnTexte(ligneTotaux[c]) : ""},
                        {"h", alignementTotal(options, c, c == 0 ? "left" : "right")}});
    }
  }
  return {{"entetes", std::move(enTetes)}, {"lignes", std::move(corps)}, {"totaux", std::move(totaux)}};
}

json graphiquesApercu(const json& options) {
  json graphiques = json::array();
  for (const auto& modele : listeMembre(options, "graphiques")) {
    // An entry that is not an object is skipped, so the result can hold fewer charts than the
    // options.
    if (!modele.is_object()) continue;
    const ModeleGraphique m = lireGraphique(modele);
    graphiques.push_back({{"titre", m.titre}, {"geometrie", geometrieEnJson(geometrieGraphique(m, {700, 150, 10}))}});
  }
  return graphiques;
}

json tableauxApercu(const json& options, bool paysage) {
  json tableaux = json::array();
  for (const auto& suivant : listeMembre(options, "tableaux")) {
    // Each extra table is rendered in full with its totals, hence page 0, derniere and entier set
    // to true. One without headers comes back null and is left out along with its title.
    json t = tableauDeLaPage(suivant, 0, true, paysage, true);
    if (!t.is_null()) tableaux.push_back({{"titre", texteDe(suivant, "titre")}, {"tableau", std::move(t)}});
  }
  return tableaux;
}

json signatureApercu(const json& options) {
  // Absent signature, stamp and signatory name become explicit nulls, so these keys are present in
  // every signature block.
  const SignatureLue s = signatureLue(options);
  return {{"faitA", s.faitA},
          {"fonction", s.fonction},
          {"signature", s.signature ? json(*s.signature) : json(nullptr)},
          {"cachet", s.cachet ? json(*s.cachet) : json(nullptr)},
          {"nom", s.signataire.empty() ? json(nullptr) : json(s.signataire)}};
}

// The label is rounded to a whole percent while the factor keeps its decimals: 0.7836 gives "78
// %".
Zoom zoomDe(double facteur) { return {facteur, std::to_string(static_cast<long>(std::lround(facteur * 100))) + " %"}; }

// echelle is a multiplier, not a number of decimals: 1000 keeps three decimals.
double arrondi(double valeur, double echelle) { return std::round(valeur * echelle) / echelle; }

}  // namespace

// Any value other than "landscape" gets the portrait count. Changing these numbers moves the page
// breaks and the page total together.
int lignesParPageApercu(const std::string& orientation) { return orientation == "landscape" ? 12 : 18; }

long nombrePagesApercu(const json& options) {
  if (uneSeulePage(options)) return 1;
  const auto lignes = static_cast<long>(listeMembre(options, "lignes").size());
  const long parPage = lignesParPageApercu(orientationDe(options));
  // Division rounded up: 37 portrait rows give (37 + 17) / 18 = 3 pages. An empty list still has
  // one page, which keeps the clamp range in apercuDocument valid.
  return std::max(1L, (lignes + parPage - 1) / parPage);
}

json apercuDocument(const json& options, long page) {
  const std::string orientation = orientationDe(options);
  const bool paysage = orientation == "landscape";
  const GabaritPage& gabarit = gabaritPage(orientation);
  const long nombre = nombrePagesApercu(options);
  // Pages count from zero here and from one in the labels. With 3 pages, a request for page 9
  // becomes 2 and reads "Page 3 sur 3".
  page = std::clamp(page, 0L, nombre - 1);
  const bool derniere = page == nombre - 1;
  const std::string piedDroit =
      std::string(gabarit.libelleFormat) + " · Page " + std::to_string(page + 1) + " sur " + std::to_string(nombre);

  const EnTeteLu e = enTeteLu(options);
  json mentions = e.mentions;
  mentions.push_back(std::string("Format : ") + gabarit.libelleFormat);

  const json& entetes = listeMembre(options, "entetes");
  std::string sousTitre = texteDe(options, "sousTitre");
  if (sousTitre.empty()) {
    sousTitre =
        "Format " + alignement::libelleOrientation(orientation) + (paysage ? " (297 × 210 mm)" : " (210 × 297 mm)");
  }
  // The column count is appended to a subtitle supplied by the document as well as to the default
  // one.
  if (!entetes.empty()) sousTitre += " · " + std::to_string(entetes.size()) + " colonnes";

  json paires = json::array();
  for (const auto& paire : listeMembre(options, "pairesFiche")) {
    paires.push_back({{"libelle", texteDe(paire, "libelle")},
                      {"valeur", valeurEnTexte(membre(paire, "valeur"))},
                      {"estMontant", vraiDe(paire, "estMontant")},
                      {"pleineLargeur", vraiDe(paire, "pleineLargeur")}});
  }
  json sections = json::array();
  for (const auto& section : listeMembre(options, "sections")) {
    json paragraphes = json::array();
    for (const auto& p : listeMembre(section, "paragraphes")) paragraphes.push_back(valeurEnTexte(p));
    json points = json::array();
    for (const auto& p : listeMembre(section, "points")) points.push_back(valeurEnTexte(p));
    const std::string encadre = texteDe(section, "encadre");
    // An encadre other than "simple" or "juridique" is reduced to an empty string.
    sections.push_back({{"titre", texteDe(section, "titre")},
                        {"encadre", encadre == "simple" || encadre == "juridique" ? encadre : ""},
                        {"paragraphes", std::move(paragraphes)},
                        {"points", std::move(points)}});
  }
  const std::string somme = texteDe(options, "mentionSommeEnLettres");
  // Pairs, charts, extra tables and sections are added without a page test: as soon as one of them
  // is filled, uneSeulePage leaves a single page, so they cannot repeat. The amount in words and
  // the signature do depend on derniere.
  json apercu = {{"orientation", orientation},
                 {"feuille", {{"largeur", paysage ? 1123 : 794}, {"hauteur", paysage ? 794 : 1123}}},
                 {"nombrePages", nombre},
                 {"page", page},
                 {"libellePage", "Page " + std::to_string(page + 1) + " sur " + std::to_string(nombre)},
                 {"colonnesPaires", gabarit.boitesParLigne},
                 {"entete",
                  {{"nom", e.nom},
                   {"niveaux", e.niveaux},
                   {"logo", e.logo ? json(*e.logo) : json(nullptr)},
                   {"mentions", std::move(mentions)}}},
                 {"titre", texteDe(options, "titre")},
                 {"sousTitre", sousTitre},
                 {"paires", std::move(paires)},
                 {"graphiques", graphiquesApercu(options)},
                 {"tableau", tableauDeLaPage(options, page, derniere, paysage, uneSeulePage(options))},
                 {"tableaux", tableauxApercu(options, paysage)},
                 {"sommeEnLettres", derniere && !somme.empty() ? json(somme) : json(nullptr)},
                 {"sections", std::move(sections)},
                 {"signature", derniere && vraiDe(options, "signable") ? signatureApercu(options) : json(nullptr)},
                 {"pied", {{"gauche", e.nom}, {"droite", piedDroit}}}};
  // Titre officiel : l'en-tête, la signature et le pied sont ceux de l'éditeur.
  if (estTitreOfficiel(options)) {
    // These assignments come after the general model is built because they overwrite parts of it;
    // officiel must be set first, since the footer text is read back from it.
    apercu["officiel"] = apercuTitre(options);
    apercu["signature"] = nullptr;
    apercu["pied"]["gauche"] = apercu["officiel"]["piedGauche"];
  }
  return apercu;
}

Zoom zoomAjuste(const std::string& mode, double actuel, double largeurScene, double hauteurScene, double largeurFeuille,
                double hauteurFeuille) {
  // A margin of 20 is taken off the scene, with a floor of 240 so that a tiny or not yet measured
  // scene still gives a usable factor.
  const double largeur = std::max(240.0, largeurScene - 20);
  const double hauteur = std::max(240.0, hauteurScene - 20);
  // Fitting never enlarges beyond 1. A scene 900 wide and a sheet 1123 wide give 880 / 1123,
  // rounded to 0.7836; in "page" mode a height of 620 for a sheet of 794 lowers it to 0.7557.
  double facteur = std::min(1.0, largeur / std::max(1.0, largeurFeuille));
  if (mode == "page") facteur = std::min(facteur, hauteur / std::max(1.0, hauteurFeuille));
  facteur = std::clamp(arrondi(facteur, 10000), 0.2, 2.0);
  if (!std::isfinite(facteur)) facteur = 1;
  // A change of 0.004 or less keeps the current factor, so a slight resize of the scene does not
  // rescale the page: 0.852 computed against 0.85 stays at 0.85.
  return zoomDe(std::abs(facteur - actuel) > 0.004 ? facteur : actuel);
}

Zoom zoomPas(double actuel, int sens) {
  const double depart = std::isfinite(actuel) ? actuel : 1;
  // Only the sign of sens counts, and zero adds no step. From 1 a step up gives 1.12; from 1.95 it
  // would give 2.07 and stops at 2.
  const double pas = sens < 0 ? -0.12 : sens > 0 ? 0.12 : 0;
  return zoomDe(std::clamp(arrondi(depart + pas, 1000), 0.2, 2.0));
}

}  // namespace natavia::documents
