/*
 * Reads a JSON series into a model, lays it out in geometrieGraphique, then passes the coordinates
 * on to the SVG writer, the PDF element or a JSON copy. Scale, shortened labels and bar positions
 * are settled in the geometry; the renderers add colours, line weights and small text offsets, so
 * a layout change belongs there. svgGraphique must receive the geometry built from the same model,
 * as it takes the title from one and the bars from the other, while elementGraphique builds its
 * own. Text widths are estimated from character counts, without measuring a font.
 */
#include "core/documents/graphique.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/documents/briques_pdf.h"
#include "core/documents/page_impression.h"
#include "core/format/argent.h"
#include "core/formulaire/nombres.h"
#include "core/lecture/membres.h"
#include "core/texte/casse.h"

namespace natavia::documents {

namespace {

using json = nlohmann::json;

// NaN and infinities become 0, because the axis bounds and step computed from the values need
// finite numbers.
double fini(double v) { return std::isfinite(v) ? v : 0; }

// Pas des graduations : 1, 2 ou 5 fois une puissance de dix, au moins `brut`.
double pasRond(double brut) {
  // `brut` must be positive for the logarithm; the caller passes at least 0.25. For 30 the power
  // is 10 and the ratio 3, so the step is 50.
  const double puissance = std::pow(10.0, std::floor(std::log10(brut)));
  const double f = brut / puissance;
  return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * puissance;
}

std::string nombreSvg(double v) {
  char texte[32];
  std::snprintf(texte, sizeof texte, "%.2f", v);
  return texte;
}

std::string couleurSvg(Couleur c) {
  // Eight bytes hold "#", six hex digits and the terminator; the mask keeps a stray high byte from
  // lengthening the text.
  char texte[8];
  std::snprintf(texte, sizeof texte, "#%06X", static_cast<unsigned>(c & 0xFFFFFFu));
  return texte;
}

// « févr. » -> « F ».
std::string initiale(const std::string& libelle) {
  // Cutting by code point rather than by byte keeps an accented first letter whole.
  const std::u32string points = texte::versPointsDeCode(libelle);
  return points.empty() ? "" : texte::enMajuscules(texte::versUtf8(points.substr(0, 1)));
}

// The negative colour wins over the highlight when a bar is both.
Couleur couleurBarre(const GeometrieGraphique::Barre& b) {
  return b.negative ? kCouleurBarreNegative : b.marquee ? kCouleurBarreMarquee : kCouleurBarre;
}

}  // namespace

ModeleGraphique lireGraphique(const json& modele) {
  ModeleGraphique m;
  m.titre = lecture::texteDe(modele, "titre");
  m.estMontant = lecture::vraiDe(modele, "estMontant");
  // An empty currency leaves the model's default in place.
  if (const std::string devise = lecture::texteDe(modele, "devise"); !devise.empty()) m.devise = devise;
  const json& barres = lecture::membre(modele, "barres");
  if (!barres.is_array()) return m;
  for (const auto& b : barres) {
    const json& valeur = lecture::membre(b, "valeur");
    // An entry whose value is not a number still yields a bar, at 0, so the later bars keep their
    // columns.
    m.barres.push_back({lecture::texteDe(b, "libelle"), lecture::texteDe(b, "libelleLong"),
                        valeur.is_number() ? fini(valeur.get<double>()) : 0, lecture::vraiDe(b, "marquee")});
  }
  return m;
}

// Writes the same keys that lireGraphique reads, so a model can be sent out and read back.
json graphiqueEnJson(const ModeleGraphique& m) {
  json barres = json::array();
  for (const auto& b : m.barres)
    barres.push_back(
        {{"libelle", b.libelle}, {"libelleLong", b.libelleLong}, {"valeur", b.valeur}, {"marquee", b.marquee}});
  return {{"titre", m.titre}, {"estMontant", m.estMontant}, {"devise", m.devise}, {"barres", barres}};
}

std::string texteValeurGraphique(const ModeleGraphique& m, double valeur) {
  return m.estMontant ? format::formaterMontant(valeur, m.devise) : formulaire::formaterNombreFrancais(valeur, 0);
}

// The limits apply to the absolute value and sit where rounding would carry over: 99 950 would
// become 100.0 with one decimal, so decimals stop there, and 999 500 would become 1000 k, so it
// moves on to millions.
std::string texteBref(double valeur) {
  const double a = std::fabs(valeur);
  if (a < 10000) return formulaire::formaterNombreFrancais(valeur, 0);
  if (a < 999500) return formulaire::formaterNombreFrancais(valeur / 1000, a < 99950 ? 1 : 0) + " k";
  return formulaire::formaterNombreFrancais(valeur / 1e6, 1) + " M";
}

GeometrieGraphique geometrieGraphique(const ModeleGraphique& m, const CadreGraphique& c) {
  GeometrieGraphique g;
  g.largeur = c.largeur;
  g.hauteur = c.hauteur;
  g.taillePolice = c.taillePolice;
  const double t = c.taillePolice;

  // Starting both at 0 keeps the zero line inside the scale even when all values share one sign.
  double mini = 0, maxi = 0;
  for (const auto& b : m.barres) {
    mini = std::min(mini, b.valeur);
    maxi = std::max(maxi, b.valeur);
  }
  // Des effectifs et des montants en unités entières : jamais de graduation fractionnaire.
  const double pas = std::max(1.0, pasRond(std::max(maxi - mini, 1.0) / 4));
  // The bounds snap outwards to whole steps. With values from 0 to 120 000, the raw step 30 000
  // becomes 50 000 and the top 150 000. If everything is 0, `bas + pas` still leaves one step, so
  // yDe never divides by zero.
  const double bas = std::floor(mini / pas) * pas;
  const double haut = std::max(std::ceil(maxi / pas) * pas, bas + pas);

  std::size_t caracteres = 1;
  // Half a step of slack keeps the top graduation despite rounding in the repeated sum, and a
  // value within half a step of 0 is taken as exactly 0. `y` stays 0 until yDe is defined below.
  for (double v = bas; v <= haut + pas / 2; v += pas) {
    g.graduations.push_back({0, texteBref(std::fabs(v) < pas / 2 ? 0 : v), std::fabs(v) < pas / 2});
    caracteres = std::max(caracteres, texte::nombreCaracteres(g.graduations.back().texte));
  }
  // Room for the longest graduation text at 0.56 of the font size per character, plus a gap: five
  // characters at size 9 take 25.2 + 5.4 = 30.6.
  g.gauche = static_cast<double>(caracteres) * t * 0.56 + t * 0.6;
  g.droite = c.largeur - t * 0.4;
  // The space kept above holds the value of the tallest bar, and the space below holds the month
  // labels.
  const double hautTrace = t * 1.5;
  const double basTrace = c.hauteur - t * 1.7;
  // Linear and downwards: `haut` lands on hautTrace and `bas` on basTrace. With height 160 and
  // size 9 these are 13.5 and 144.7.
  const auto yDe = [&](double v) { return hautTrace + (haut - v) / (haut - bas) * (basTrace - hautTrace); };
  for (std::size_t k = 0; k < g.graduations.size(); ++k) g.graduations[k].y = yDe(bas + pas * static_cast<double>(k));
  g.yLibelles = c.hauteur - t * 0.35;

  const double zero = yDe(0);
  // Without bars the column width is 0, which avoids a division by zero.
  const double colonne = m.barres.empty() ? 0 : (g.droite - g.gauche) / static_cast<double>(m.barres.size());
  // Étiquettes trop larges pour leur colonne : l'initiale du mois, et aucune valeur au-dessus
  // des barres (le survol, le toucher et le tableau la donnent).
  std::size_t libelle = 0, valeur = 0;
  for (const auto& b : m.barres) {
    libelle = std::max(libelle, texte::nombreCaracteres(b.libelle));
    // Zero bars get no value label, so they must not weigh on the fit test.
    valeur = std::max(valeur, texte::nombreCaracteres(b.valeur == 0 ? "" : texteBref(b.valeur)));
  }
  // The longest text decides for the whole chart, so labels are shortened together or not at all.
  // Four characters at size 6.5 take 14.56 and need a column of about 15.2.
  const auto tient = [&](std::size_t caracteres) {
    return static_cast<double>(caracteres) * t * 0.56 <= colonne * 0.96;
  };
  const bool initiales = !tient(libelle);
  const bool valeurs = tient(valeur);
  for (std::size_t k = 0; k < m.barres.size(); ++k) {
    const auto& b = m.barres[k];
    GeometrieGraphique::Barre r;
    r.colonneX = g.gauche + colonne * static_cast<double>(k);
    r.colonneL = colonne;
    r.l = colonne * 0.62;
    r.x = r.colonneX + (colonne - r.l) / 2;
    r.centre = r.colonneX + colonne / 2;
    r.negative = b.valeur < 0;
    r.marquee = b.marquee;
    const double y = yDe(b.valeur);
    // A rectangle needs its top edge and a height that is not negative, so a negative bar starts
    // at the zero line and hangs below it.
    r.y = std::min(y, zero);
    r.h = std::fabs(zero - y);
    // The baseline goes under the foot of a negative bar and just above the top of the others.
    r.yValeur = r.negative ? r.y + r.h + t * 1.05 : r.y - t * 0.35;
    r.libelle = initiales ? initiale(b.libelle) : b.libelle;
    r.libelleLong = b.libelleLong;
    // The full text is kept even when the short one is dropped, since the SVG tooltip uses it.
    r.texte = texteValeurGraphique(m, b.valeur);
    r.texteBref = b.valeur == 0 || !valeurs ? "" : texteBref(b.valeur);
    g.barres.push_back(std::move(r));
  }
  return g;
}

json geometrieEnJson(const GeometrieGraphique& g) {
  // An explicit array keeps an empty list as [] instead of null.
  json graduations = json::array();
  for (const auto& gr : g.graduations) graduations.push_back({{"y", gr.y}, {"texte", gr.texte}, {"zero", gr.zero}});
  json barres = json::array();
  for (const auto& b : g.barres)
    barres.push_back({{"x", b.x},
                      {"y", b.y},
                      {"l", b.l},
                      {"h", b.h},
                      {"colonneX", b.colonneX},
                      {"colonneL", b.colonneL},
                      {"centre", b.centre},
                      {"yValeur", b.yValeur},
                      {"libelle", b.libelle},
                      {"libelleLong", b.libelleLong},
                      {"texte", b.texte},
                      {"texteBref", b.texteBref},
                      {"negative", b.negative},
                      {"marquee", b.marquee}});
  return {{"largeur", g.largeur}, {"hauteur", g.hauteur},     {"taillePolice", g.taillePolice}, {"gauche", g.gauche},
          {"droite", g.droite},   {"yLibelles", g.yLibelles}, {"graduations", graduations},     {"barres", barres}};
}

std::string svgGraphique(const ModeleGraphique& m, const GeometrieGraphique& g) {
  const std::string t = nombreSvg(g.taillePolice);
  // Begins with the quote that closes `text-anchor`, so each use must leave that attribute open
  // just before it.
  const std::string police = "\" font-size=\"" + t + "\" fill=\"" + couleurSvg(kCouleurTexteGraphique) + "\"";
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + nombreSvg(g.largeur) + " " +
                  nombreSvg(g.hauteur) + "\" width=\"100%\" role=\"img\" aria-label=\"" + echapperHtml(m.titre) +
                  "\" font-family=\"Inter,Arial,sans-serif\">";
  // SVG paints in document order, so the grid is written first and the bars cover it.
  for (const auto& gr : g.graduations) {
    s += "<line x1=\"" + nombreSvg(g.gauche) + "\" x2=\"" + nombreSvg(g.droite) + "\" y1=\"" + nombreSvg(gr.y) +
         "\" y2=\"" + nombreSvg(gr.y) + "\" stroke=\"" + couleurSvg(gr.zero ? kCouleurZero : kCouleurGrille) +
         "\" stroke-width=\"" + (gr.zero ? "1" : "0.6") + "\"/>";
    s += "<text x=\"" + nombreSvg(g.gauche - g.taillePolice * 0.4) + "\" y=\"" +
         nombreSvg(gr.y + g.taillePolice * 0.35) + "\" text-anchor=\"end" + police + ">" + echapperHtml(gr.texte) +
         "</text>";
  }
  for (const auto& b : g.barres) {
    s += "<rect x=\"" + nombreSvg(b.x) + "\" y=\"" + nombreSvg(b.y) + "\" width=\"" + nombreSvg(b.l) + "\" height=\"" +
         nombreSvg(b.h) + "\" fill=\"" + couleurSvg(couleurBarre(b)) + "\"><title>" +
         echapperHtml(b.libelleLong + " : " + b.texte) + "</title></rect>";
    if (!b.texteBref.empty())
      s += "<text x=\"" + nombreSvg(b.centre) + "\" y=\"" + nombreSvg(b.yValeur) + "\" text-anchor=\"middle" + police +
           ">" + echapperHtml(b.texteBref) + "</text>";
    s += "<text x=\"" + nombreSvg(b.centre) + "\" y=\"" + nombreSvg(g.yLibelles) + "\" text-anchor=\"middle" + police +
         ">" + echapperHtml(b.libelle) + "</text>";
  }
  return s + "</svg>";
}

Element elementGraphique(const ModeleGraphique& m, double largeur) {
  // The drawing has a fixed height of 112 points and text at 6.5; only the width comes from the
  // caller.
  const GeometrieGraphique g = geometrieGraphique(m, {largeur, 112, 6.5});
  Formes f;
  f.hauteur = g.hauteur;
  for (const auto& gr : g.graduations) {
    // The values follow the field order of Forme, so reordering that struct breaks this line. A
    // zero height makes the line horizontal.
    f.formes.push_back(
        {true, g.gauche, gr.y, g.droite - g.gauche, 0, gr.zero ? 0.8 : 0.4, gr.zero ? kCouleurZero : kCouleurGrille});
    f.textes.push_back({gr.texte, g.gauche - g.taillePolice * 0.4, gr.y + g.taillePolice * 0.35, Alignement::Droite,
                        Face::Normale, g.taillePolice, kCouleurTexteGraphique});
  }
  for (const auto& b : g.barres) {
    // A bar of zero height is left out here, whereas the SVG keeps its empty rectangle.
    if (b.h > 0) f.formes.push_back({false, b.x, b.y, b.l, b.h, 0, couleurBarre(b)});
    if (!b.texteBref.empty())
      f.textes.push_back({b.texteBref, b.centre, b.yValeur, Alignement::Centre, Face::Normale, g.taillePolice,
                          kCouleurTexteGraphique});
    f.textes.push_back({b.libelle, b.centre, g.yLibelles, Alignement::Centre, b.marquee ? Face::Grasse : Face::Normale,
                        g.taillePolice, kCouleurTexteGraphique});
  }
  // Title and drawing go into one frame so that a page break cannot part them.
  Cadre cadre;
  cadre.contenu.push_back(paragraphe(m.titre, Face::Grasse, 9, kBleu, Alignement::Gauche, 0, 4));
  cadre.contenu.push_back(element(std::move(f)));
  return element(std::move(cadre), 2, 10, true);
}

}  // namespace natavia::documents
