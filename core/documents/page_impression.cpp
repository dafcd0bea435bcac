/*
 * Builds the HTML page that is printed for an A4 document, as one string with its stylesheet
 * embedded. The entry point hands official titles to another builder; otherwise it writes the
 * head, then lets one function per block append to a shared Page in reading order: header, title,
 * pairs, charts, tables, sections, amount in words, signature, footer. Blocks whose data is absent
 * add nothing, so the same sequence serves a single record, a register or a report. Page separates
 * raw markup from document text, which goes through the escaping function. Cell styles, header and
 * signature come from the shared option readers.
 */
#include "core/documents/page_impression.h"

#include "core/alignement/alignement.h"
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

// The class names here are those written by the functions below, so rename both together. Order
// matters too: the rules for even rows and for the totals row have equal specificity, and the
// totals keep their grey background on an even row only because their rule comes later. Displaying
// thead as a header group lets the column titles repeat on each printed page. Cell padding and
// alignment are absent because they are set inline for each cell, and the table font size is
// appended according to the orientation.
constexpr const char* kStyle =
    "*{box-sizing:border-box}"
    "html,body{margin:0;padding:0;background:#fff;color:#111318;font-family:Inter,Arial,sans-serif;"
    "font-size:12px;-webkit-print-color-adjust:exact;print-color-adjust:exact}"
    ".bande{height:5px;background:linear-gradient(90deg,#1D3F91 0,#1D3F91 74%,#E8A808 74%,#E8A808 100%);"
    "margin-bottom:10px}"
    ".entete{display:grid;grid-template-columns:1fr auto 1fr;gap:14px;align-items:start;"
    "border-bottom:2px solid #1D3F91;padding-bottom:8px;margin-bottom:12px}"
    ".nom{font-weight:700;font-size:15px;color:#1D3F91;overflow-wrap:anywhere}"
    ".logo img{max-height:54px;max-width:110px;display:block}"
    ".mentions{text-align:right;font-size:11.5px;color:#334155;overflow-wrap:anywhere}"
    "h1{font-size:16px;text-transform:uppercase;text-align:center;color:#1D3F91;margin:6px 0 14px;"
    "overflow-wrap:anywhere}"
    ".paires{display:grid;gap:8px 10px;margin-bottom:12px}"
    ".paire{border:0.75pt solid #CBD5E1;border-radius:5px;padding:6px 9px;background:#F8FAFC;"
    "break-inside:avoid;page-break-inside:avoid;min-width:0}"
    ".paire.montant{background:#EEF2FF}.paire.pleine{grid-column:1/-1;break-inside:auto;page-break-inside:auto;"
    "orphans:2;widows:2}"
    ".libelle{font-size:9.5px;font-weight:700;text-transform:uppercase;color:#475569}"
    ".valeur{font-size:12px;font-weight:600;white-space:pre-wrap;overflow-wrap:anywhere}"
    ".montant .valeur{font-weight:800;color:#1D3F91;text-align:right;font-variant-numeric:tabular-nums}"
    "table{width:100%;border-collapse:collapse;border:1pt solid #64748B;margin-bottom:12px}"
    "thead{display:table-header-group}tr{break-inside:avoid;page-break-inside:avoid}"
    "th{background:#1D3F91;color:#fff;border:0.75pt solid #93A8D8;font-weight:700}"
    "td{border:0.75pt solid #94A3B8;overflow-wrap:break-word;white-space:pre-wrap}td.coupe{overflow-wrap:anywhere}"
    "tbody tr:nth-child(even) td{background:#F8FAFC}"
    "tbody tr.totaux td{background:#E4E7EC;font-weight:700}"
    ".section{margin:3px 0 7px;break-inside:avoid}.section h2{font-size:12.5px;color:#1D3F91;margin:0 0 4px}"
    ".section p,.section li{font-size:11.5px;line-height:1.45;margin:0 0 4px;overflow-wrap:anywhere}"
    ".section.simple{border:0.75pt solid #CBD5E1;background:#F8FAFC;border-radius:6px;padding:6px 8px}"
    ".section.juridique{border:0.75pt solid #E8A808;background:#FFFBEB;border-radius:6px;padding:6px 8px}"
    ".somme{border:0.75pt solid #1D3F91;background:#EEF2FF;padding:6px 8px;margin:6px 0;overflow-wrap:anywhere}"
    ".somme strong{color:#1D3F91}"
    ".signature{width:270px;margin:18px 0 0 auto;text-align:center;break-inside:avoid;page-break-inside:avoid}"
    ".signature .fait{color:#475569;font-size:11px}.signature .fonction{font-weight:700;margin:4px 0 8px}"
    ".signature .images{display:flex;justify-content:center;gap:8px;align-items:center}"
    ".signature .images img.sig{max-height:66px;max-width:130px}"
    ".signature .images img.cachet{max-height:76px;max-width:76px}"
    ".signature .importee{font-size:9px;font-style:italic;color:#64748B}"
    ".signature .vierge{color:#5A6070;padding:18px 0 32px}"
    ".signature .nomsig{font-weight:800;color:#1D3F91;overflow-wrap:anywhere}"
    ".graphique{margin:2px 0 12px;break-inside:avoid;page-break-inside:avoid}"
    ".graphique h2,.titre-tableau{font-size:12.5px;color:#1D3F91;margin:8px 0 4px}"
    ".graphique svg{display:block}"
    ".pied{display:flex;justify-content:space-between;border-top:1px solid #CBD5E1;margin-top:14px;"
    "padding-top:4px;font-size:10.5px;color:#5A6070}";

// Works byte by byte, so multi-byte UTF-8 characters pass unchanged and the entities it writes are
// not read again. Quotes are covered as well, so the result also fits inside a quoted attribute.
// Apply it once only: a second pass would turn the ampersand of an entity into another entity.
void ajouterEchappe(std::string& sortie, std::string_view texte) {
  for (char c : texte) {
    switch (c) {
      case '&': sortie += "&amp;"; break;
      case '<': sortie += "&lt;"; break;
      case '>': sortie += "&gt;"; break;
      case '"': sortie += "&quot;"; break;
      case '\'': sortie += "&#39;"; break;
      default: sortie.push_back(c);
    }
  }
}

// Styles d'une cellule : seules des valeurs connues atteignent l'attribut.
std::string styleDe(const StyleCellule& s) {
  return "text-align:" + s.h + ";vertical-align:" + s.v + ";padding:" + alignement::margesDensite(s.pad).ecran;
}

// Accumulates the page in a single string. brut appends markup as it is; texte and the content
// given to element are escaped. A value taken from the document should therefore go through texte
// or element, unless it has already been reduced to known words or prepared for HTML.
class Page {
 public:
  void brut(std::string_view html) { html_ += html; }
  void texte(std::string_view texte) { ajouterEchappe(html_, texte); }
  // Only contenu is escaped. balise and classe are written as received, so pass literals, as the
  // callers here do.
  void element(const char* balise, const char* classe, std::string_view contenu) {
    html_ += std::string("<") + balise + " class=\"" + classe + "\">";
    texte(contenu);
    html_ += std::string("</") + balise + ">";
  }
  // Moves the string out instead of copying it. The && qualifier makes the caller write std::move,
  // a sign that the Page is finished with.
  std::string resultat() && { return std::move(html_); }

 private:
  std::string html_;
};

void enTete(Page& p, const json& options) {
  const EnTeteLu e = enTeteLu(options);
  p.brut("<div class=\"bande\"></div><header class=\"entete\">");
  p.element("div", "nom", e.nom);
  // Written even without a logo: the header grid has three columns, and without this middle cell
  // the mentions would slide into the second one.
  p.brut("<div class=\"logo\">");
  if (e.logo) p.brut("<img alt=\"\" src=\"" + *e.logo + "\">");
  p.brut("</div><div class=\"mentions\">");
  for (const auto& ligne : e.mentions) p.element("div", "ligne", ligne);
  p.brut("</div></header>");
}

// colonnes is the number of boxes per row for the orientation. The minmax(0,1fr) tracks may shrink
// below the width of their content, so a long word wraps instead of widening its column.
void paires(Page& p, const json& options, int colonnes) {
  const json& liste = listeMembre(options, "pairesFiche");
  if (liste.empty()) return;
  p.brut("<div class=\"paires\" style=\"grid-template-columns:repeat(" + std::to_string(colonnes) +
         ",minmax(0,1fr))\">");
  for (const auto& paire : liste) {
    std::string classe = "paire";
    // The two flags are independent and may both apply: an amount can also take the full width. A
    // full-width box may be split across pages, unlike the others.
    if (vraiDe(paire, "estMontant")) classe += " montant";
    if (vraiDe(paire, "pleineLargeur")) classe += " pleine";
    p.brut("<div class=\"" + classe + "\">");
    p.element("div", "libelle", texteDe(paire, "libelle"));
    p.element("div", "valeur", valeurEnTexte(membre(paire, "valeur")));
    p.brut("</div>");
  }
  p.brut("</div>");
}

// Serves both the main table and the following ones: options is either the whole document or one
// entry of "tableaux", and lines, alignments, density and totals are all read from that same
// object. Row ranks thus restart at 0 for each table. Without column headers nothing is written.
void tableau(Page& p, const json& options) {
  const json& entetes = listeMembre(options, "entetes");
  if (entetes.empty()) return;
  p.brut("<table><thead><tr>");
  for (std::size_t c = 0; c < entetes.size(); ++c) {
    p.brut("<th style=\"" + styleDe(styleCellule(options, -1, c)) + "\">");
    p.texte(valeurEnTexte(entetes[c]));
    p.brut("</th>");
  }
  p.brut("</tr></thead><tbody>");
  const json& lignes = listeMembre(options, "lignes");
  for (std::size_t r = 0; r < lignes.size(); ++r) {
    p.brut("<tr>");
    for (std::size_t c = 0; c < entetes.size(); ++c) {
      // The headers fix the column count. With four headers, a row of three values gets an empty
      // fourth cell, a row of five loses its last value, and a row that is not an array gives four
      // empty cells.
      const std::string texte = lignes[r].is_array() && c < lignes[r].size() ? valeurEnTexte(lignes[r][c]) : "";
      // The "coupe" class lets the browser cut a word anywhere, and is given only to cells holding
      // a word of more than 24 characters; elsewhere words stay whole as long as they fit the
      // column.
      p.brut(std::string("<td") + (aMotTropLong(texte) ? " class=\"coupe\"" : "") + " style=\"" +
             styleDe(styleCellule(options, static_cast<long>(r), c)) + "\">");
      p.texte(texte);
      p.brut("</td>");
    }
    p.brut("</tr>");
  }
  // Une seule ligne de totaux après la dernière ligne : un pied de tableau se répéterait
  // au bas de chaque page imprimée.
  const json& totaux = listeMembre(options, "ligneTotaux");
  if (!totaux.empty()) {
    // The totals have no padding setting of their own: they take that of the first header cell,
    // which is its own value if it has one, otherwise the table density.
    const std::string pad = alignement::margesDensite(styleCellule(options, -1, 0).pad).ecran;
    p.brut("<tr class=\"totaux\">");
    for (std::size_t c = 0; c < entetes.size(); ++c) {
      p.brut("<td style=\"text-align:" + alignementTotal(options, c, "left") + ";padding:" + pad + "\">");
      // A totals list shorter than the headers leaves the remaining cells empty, so the row keeps
      // its full width and borders.
      if (c < totaux.size()) p.texte(valeurEnTexte(totaux[c]));
      p.brut("</td>");
    }
    p.brut("</tr>");
  }
  p.brut("</tbody></table>");
}

void graphiques(Page& p, const json& options) {
  for (const auto& modele : listeMembre(options, "graphiques")) {
    if (!modele.is_object()) continue;
    const ModeleGraphique m = lireGraphique(modele);
    p.brut("<section class=\"graphique\">");
    p.element("h2", "titre", m.titre);
    // The SVG is inserted raw because its texts are already escaped when it is written; escaping
    // it here would print its markup as text. The box is 700 wide and 150 high, with 9.5 text.
    p.brut(svgGraphique(m, geometrieGraphique(m, {700, 150, 9.5})));
    p.brut("</section>");
  }
}

void tableauxSuivants(Page& p, const json& options) {
  for (const auto& suivant : listeMembre(options, "tableaux")) {
    // Tested before the title is written, otherwise a table without headers would leave its title
    // alone on the page. An entry that is not an object is skipped by the same test, since its
    // list reads as empty.
    if (listeMembre(suivant, "entetes").empty()) continue;
    p.element("h2", "titre-tableau", texteDe(suivant, "titre"));
    tableau(p, suivant);
  }
}

void sections(Page& p, const json& options) {
  for (const auto& section : listeMembre(options, "sections")) {
    const std::string encadre = texteDe(section, "encadre");
    // The frame value is compared with two known words and never copied into the class attribute;
    // any other value gives a section without a frame.
    p.brut(std::string("<section class=\"section") +
           (encadre == "simple"      ? " simple"
            : encadre == "juridique" ? " juridique"
                                     : "") +
           "\">");
    p.element("h2", "titre", texteDe(section, "titre"));
    for (const auto& paragraphe : listeMembre(section, "paragraphes"))
      p.element("p", "paragraphe", valeurEnTexte(paragraphe));
    const json& points = listeMembre(section, "points");
    // Avoids an empty list, which would still take up its margins.
    if (!points.empty()) {
      p.brut("<ul>");
      for (const auto& point : points) p.element("li", "point", valeurEnTexte(point));
      p.brut("</ul>");
    }
    p.brut("</section>");
  }
}

void signature(Page& p, const json& options) {
  // The block is opt-in: without a true "signable" flag, no place or date line is printed, even if
  // the identity holds a signature image.
  if (!vraiDe(options, "signable")) return;
  const SignatureLue s = signatureLue(options);
  p.brut("<div class=\"signature\">");
  p.element("div", "fait", s.faitA);
  p.element("div", "fonction", s.fonction);
  // One image is enough for the imported layout, and the missing one is simply left out. With
  // neither, a labelled space remains for signing and stamping by hand.
  if (s.signature || s.cachet) {
    p.brut("<div class=\"images\">");
    if (s.signature) p.brut("<img class=\"sig\" alt=\"\" src=\"" + *s.signature + "\">");
    if (s.cachet) p.brut("<img class=\"cachet\" alt=\"\" src=\"" + *s.cachet + "\">");
    p.brut("</div>");
    p.element("div", "importee", "Signature importée");
  } else {
    p.element("div", "vierge", "Signature et cachet");
  }
  if (!s.signataire.empty()) p.element("div", "nomsig", s.signataire);
  p.brut("</div>");
}

}  // namespace

std::string echapperHtml(std::string_view texte) {
  std::string sortie;
  sortie.reserve(texte.size());
  ajouterEchappe(sortie, texte);
  return sortie;
}

std::string construirePageImpression(const json& options) {
  // Must come first: an official title has a page of its own, and none of the blocks below are
  // added to it.
  if (estTitreOfficiel(options)) return pageImpressionTitre(options);
  // The orientation is normalised once to one of two words, so the page template, the @page rule
  // and the table font size agree, including when the option is absent or unknown.
  const std::string orientation = orientationDe(options);
  const GabaritPage& gabarit = gabaritPage(orientation);
  const bool paysage = orientation == "landscape";
  // The cast keeps whole millimetres; to_string applied to the double itself would write six
  // decimals, as in "12.000000".
  const std::string marge = std::to_string(static_cast<int>(gabarit.margeCssMm));
  Page p;
  p.brut("<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title>");
  p.texte(texteDe(options, "titre"));
  p.brut("</title><style>@page{size:A4 ");
  p.brut(paysage ? "landscape" : "portrait");
  p.brut(";margin:" + marge + "mm}");
  p.brut(kStyle);
  // Closes the stylesheet with the one rule that depends on the orientation: landscape tables use
  // slightly smaller text, 11px instead of 12px.
  p.brut(std::string("table{font-size:") + (paysage ? "11px" : "12px") + "}</style></head><body>");
  enTete(p, options);
  p.element("h1", "titre", texteDe(options, "titre"));
  paires(p, options, gabarit.boitesParLigne);
  graphiques(p, options);
  tableau(p, options);
  tableauxSuivants(p, options);
  sections(p, options);
  const std::string somme = texteDe(options, "mentionSommeEnLettres");
  // The caption and the final full stop belong to the page, so the option should hold only the
  // amount in words.
  if (!somme.empty()) {
    p.brut("<div class=\"somme\"><strong>Arrêté le présent document à la somme de :</strong> ");
    p.texte(somme);
    p.brut(".</div>");
  }
  signature(p, options);
  p.brut("<footer class=\"pied\"><span></span><span>");
  // libelleFormat is a C string, so it is wrapped in std::string to allow the concatenation.
  p.texte(std::string(gabarit.libelleFormat) + " · Page 1 sur 1");
  p.brut("</span></footer></body></html>");
  return std::move(p).resultat();
}

}  // namespace natavia::documents
