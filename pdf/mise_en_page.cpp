/*
 * Lays out a document description as pages of elementary drawings, in two stages. Composeur turns
 * an element into a Bloc at a given width, in local coordinates, together with the heights where
 * it may be cut. Paginateur copies that Bloc onto pages, slicing it at those heights when it does
 * not fit. Both write to the same Document: the first adds glyph codes and images, the second adds
 * pages, and text drawings refer to their glyphs by position in the shared code list. Footers come
 * last, through the same Composeur, because they print the page total.
 */
#include "pdf/mise_en_page.h"

#include <algorithm>
#include <cmath>

#include "core/texte/casse.h"
#include "core/texte/coupure.h"
#include "pdf/ecritures.h"
#include "pdf/polices.h"

namespace natavia::pdf {

namespace {

namespace doc = natavia::documents;
// Heights are sums of doubles, so positions closer than this count as equal. Without it a block
// that exactly fills a page could be rejected by a rounding error.
constexpr double kEps = 0.01;

// Un élément composé à une largeur donnée, en coordonnées locales (y depuis son haut).
struct Bloc {
  double hauteur = 0;
  std::vector<Dessin> dessins;
  std::vector<double> coupures;  // où couper de préférence entre deux pages
  std::vector<double> secours;   // où couper sur une page neuve quand rien d'autre ne tient
  // Tableau : en-tête redessiné en haut de chaque suite, trait de fermeture au bas de chaque morceau.
  std::vector<Dessin> entete;
  // Rule under the header, kept apart because it is drawn after the rows: their backgrounds start
  // at the same height and would cover half of it.
  std::vector<Dessin> apresEntete;
  double hauteurEntete = 0;
  // Set for tables only: a slice that stops before the end of the block then gets traitFermeture
  // along its bottom. The final slice needs none, as the last row draws its own border.
  bool fermeture = false;
  doc::TraitTableau traitFermeture;
  double largeur = 0;
};

struct LigneTexte {
  double hauteur = 0;
  std::vector<Dessin> morceaux;  // y : ligne de base depuis le haut de la ligne
};

// The anchor follows y, so it stays comparable with slice limits that were shifted by the same
// amount.
void deplacer(Dessin& d, double dx, double dy) {
  d.x += dx;
  d.y += dy;
  d.ancre += dy;
}

void ajouterDecale(std::vector<Dessin>& dest, const std::vector<Dessin>& source, double dx, double dy) {
  for (Dessin d : source) {
    deplacer(d, dx, dy);
    dest.push_back(d);
  }
}

void ajouterCoupures(std::vector<double>& dest, const std::vector<double>& source, double dy) {
  for (double c : source) dest.push_back(c + dy);
}

// Sorts the cuts, drops those at either end of the block, which would give an empty slice, and
// merges near duplicates. With a height of 100, {100, 40, 40.005, 0} becomes {40}. The binary
// searches in contient and meilleure depend on this order.
void ranger(std::vector<double>& coupures, double hauteur) {
  std::sort(coupures.begin(), coupures.end());
  coupures.erase(
      std::remove_if(coupures.begin(), coupures.end(), [&](double c) { return c <= kEps || c >= hauteur - kEps; }),
      coupures.end());
  coupures.erase(std::unique(coupures.begin(), coupures.end(), [](double a, double b) { return b - a < kEps; }),
                 coupures.end());
}

bool contient(const std::vector<double>& coupures, double y) {
  const auto it = std::lower_bound(coupures.begin(), coupures.end(), y - kEps);
  return it != coupures.end() && *it <= y + kEps;
}

// The anchor is a separate argument because a line may belong to a slice other than the one its
// own y suggests, such as the bottom border of a row, anchored at the top of that row.
Dessin trait(double x, double y, double l, double h, double epaisseur, doc::Couleur couleur, double ancre) {
  Dessin d;
  d.genre = Dessin::Genre::Trait;
  d.x = x;
  d.y = y;
  d.l = l;
  d.h = h;
  d.epaisseur = epaisseur;
  d.couleur = couleur;
  d.ancre = ancre;
  return d;
}

Dessin rectangle(double x, double y, double l, double h, doc::Couleur fond) {
  Dessin d;
  d.x = x;
  d.y = y;
  d.l = l;
  d.h = h;
  d.rempli = true;
  d.couleur = fond;
  d.ancre = y;
  return d;
}

// Bords des colonnes d'un tableau, de 0 à `largeur` : parts relatives quand chaque colonne
// en a une positive, sinon parts égales.
std::vector<double> bordsColonnes(const doc::Tableau& t, double largeur) {
  // The header alone sets the number of columns n, and the result has n + 1 edges. Parts 1 and 3
  // over a width of 200 give 0, 50, 200.
  const std::size_t n = t.entete.cellules.size();
  const bool parts =
      t.largeurs.size() >= n && std::all_of(t.largeurs.begin(), t.largeurs.begin() + static_cast<std::ptrdiff_t>(n),
                                            [](double p) { return p > 0 && std::isfinite(p); });
  double total = 0;
  for (std::size_t i = 0; i < n; ++i) total += parts ? t.largeurs[i] : 1;
  std::vector<double> bords{0};
  double cumul = 0;
  for (std::size_t i = 0; i < n; ++i) {
    cumul += parts ? t.largeurs[i] : 1;
    // The last edge is the width itself rather than a computed value, so rounding cannot leave the
    // table short of its right side.
    bords.push_back(i + 1 == n ? largeur : largeur * cumul / total);
  }
  return bords;
}

class Composeur {
 public:
  Composeur(Document& document, double hauteurPage) : doc_(document), hauteurPage_(hauteurPage) {}

  // The type held by the variant selects the composerBloc overload. Only frames use hauteurMin,
  // directly or through SiImages; the other overloads ignore it.
  Bloc composer(const doc::Element& e, double largeur, double hauteurMin = 0) {
    return std::visit([&](const auto& b) { return composerBloc(b, largeur, hauteurMin); }, e.bloc);
  }

  // Stacks elements from top to bottom, adding the space before and after each one. The minimum
  // height is handed down only to a lone child, since with several there is no single one to
  // stretch.
  Bloc pile(const doc::Elements& elements, double largeur, double hauteurMin = 0) {
    Bloc b;
    double y = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const auto& e = elements[i];
      y += e.avant;
      const Bloc c = composer(e, largeur, elements.size() == 1 ? hauteurMin : 0);
      ajouterDecale(b.dessins, c.dessins, 0, y);
      // The inner cuts of an unbreakable element are withheld here but still go to the fallback
      // list below, which serves when it is taller than a whole page.
      if (!e.insecable) ajouterCoupures(b.coupures, c.coupures, y);
      ajouterCoupures(b.secours, c.secours, y);
      y += c.hauteur;
      b.coupures.push_back(y);
      b.secours.push_back(y);
      y += e.apres;
    }
    b.hauteur = std::max(y, hauteurMin);
    // Must wait for the final height, which decides which cuts lie at the bottom edge and are
    // dropped.
    ranger(b.coupures, b.hauteur);
    ranger(b.secours, b.hauteur);
    return b;
  }

  // Shapes the fragments into glyphs, measures them, then breaks them into lines. Besides
  // returning the lines it registers codes in the document's fonts and appends to doc_.codes, so
  // drawings made earlier stay valid only as long as that list is never reordered or shortened.
  std::vector<LigneTexte> lignes(const doc::Texte& t, double largeur) {
    // Un élément par glyphe dessiné ; `caracteres` et `largeurs` servent à la coupure.
    std::vector<Article> articles;
    // These two and `articles` grow together, one entry per glyph: the line ranges found on the
    // characters are used as indices into the articles.
    std::u32string caracteres;
    std::vector<float> largeurs;
    for (std::size_t k = 0; k < t.fragments.size(); ++k) {
      const auto& f = t.fragments[k];
      const auto fragment = static_cast<std::uint16_t>(k);
      for (const FormeArabe& forme : formesArabes(texte::versPointsDeCode(f.texte))) {
        const char32_t c = forme.origine == U'\t' ? U' ' : forme.origine;
        if (c == U'\n') {
          // A line break has no glyph or width but still takes an entry, which keeps the arrays
          // aligned and gives an empty line a fragment to take its height from.
          articles.push_back({0, 0, 0, fragment, Sens::Neutre});
          caracteres += c;
          largeurs.push_back(0);
          continue;
        }
        if (invisible(c)) continue;
        GlypheChoisi choix = choisirGlyphe(f.face, forme.affiche == U'\t' ? U' ' : forme.affiche);
        // When the contextual form comes back flagged as replaced, the original character is tried
        // before settling for the replacement.
        if (choix.remplace && forme.affiche != c) choix = choisirGlyphe(f.face, c);
        auto& codes = doc_.polices[choix.police];
        // Advances are in thousandths of the font size: an advance of 500 at size 12 gives 6.
        const float l = static_cast<float>(choix.glyphe.avance * f.taille / 1000.0);
        // Les lecteurs (poppler, pdf.js) reprennent à rebours le texte d'un passage de droite à
        // gauche, ligature comprise : lam-alif porte donc « alif, lam ».
        const std::uint16_t code = forme.ligatureAvec ? codes.code(choix.glyphe.indice, forme.ligatureAvec, c)
                                                      : codes.code(choix.glyphe.indice, c);
        articles.push_back({code, l, choix.police, fragment, sensDe(c)});
        caracteres += c;
        largeurs.push_back(l);
      }
    }
    std::vector<LigneTexte> sortie;
    const double utile = std::max(1.0, largeur - t.retrait);
    for (const auto& l : texte::couperLignes(caracteres, largeurs.data(), utile))
      sortie.push_back(ligne(t, articles, l.debut, l.fin, utile));
    return sortie;
  }

 private:
  struct Article {
    std::uint16_t code;
    float largeur;
    std::uint8_t police;
    std::uint16_t fragment;
    Sens sens;
  };

  // Builds one line from the articles in [debut, fin). A first pass finds the height and width, a
  // second emits the glyphs in visual order, one drawing per run that shares a font and a
  // fragment.
  LigneTexte ligne(const doc::Texte& t, const std::vector<Article>& articles, std::size_t debut, std::size_t fin,
                   double utile) {
    double haut = 0, bas = 0, largeur = 0;
    auto mesurer = [&](std::uint16_t k) {
      const auto& f = t.fragments[k];
      const FacePolice& police = facePolice(f.face);
      haut = std::max(haut, police.ascendant() * f.taille / 1000);
      bas = std::max(bas, -police.descendant() * f.taille / 1000);
    };
    // An empty line takes its height from the article at debut, so debut must be a valid index
    // even when the range is empty.
    if (debut == fin) mesurer(articles[debut].fragment);
    std::vector<Sens> sens;
    sens.reserve(fin - debut);
    for (std::size_t i = debut; i < fin; ++i) {
      mesurer(articles[i].fragment);
      largeur += articles[i].largeur;
      sens.push_back(articles[i].sens);
    }
    LigneTexte l;
    const double naturelle = haut + bas;
    l.hauteur = naturelle * t.interligne;
    // The extra line spacing is split evenly above and below. With 9 above the baseline, 3 below
    // and a spacing of 1.5, the line is 18 high and its baseline sits at 3 + 9 = 12.
    const double base = (l.hauteur - naturelle) / 2 + haut;
    double x = t.retrait;
    if (t.alignement == doc::Alignement::Centre) x += (utile - largeur) / 2;
    if (t.alignement == doc::Alignement::Droite) x += utile - largeur;
    // The order is relative to debut, because `sens` starts there, hence the debut added at each
    // lookup.
    const auto ordre = ordreVisuel(sens);
    // The counter advances only in the inner loop, which takes at least one article each time
    // since the first always matches itself.
    for (std::size_t i = 0; i < ordre.size();) {
      const Article& premier = articles[debut + ordre[i]];
      const auto& f = t.fragments[premier.fragment];
      Dessin d;
      d.genre = Dessin::Genre::Texte;
      d.police = premier.police;
      d.taille = f.taille;
      d.couleur = f.couleur;
      d.x = x;
      d.y = base;
      d.debutGlyphes = static_cast<std::uint32_t>(doc_.codes.size());
      for (; i < ordre.size(); ++i) {
        const Article& a = articles[debut + ordre[i]];
        if (a.police != premier.police || a.fragment != premier.fragment) break;
        doc_.codes.push_back(a.code);
        x += a.largeur;
      }
      d.nombreGlyphes = static_cast<std::uint32_t>(doc_.codes.size()) - d.debutGlyphes;
      l.morceaux.push_back(d);
    }
    return l;
  }

  // Lignes empilées à partir de (x, y) dans `b` ; renvoie la hauteur occupée.
  static double poserLignes(Bloc& b, const std::vector<LigneTexte>& lignes, std::size_t debut, std::size_t fin,
                            double x, double y, bool coupures) {
    double h = 0;
    for (std::size_t i = debut; i < fin; ++i) {
      for (Dessin d : lignes[i].morceaux) {
        // Anchored at the top of the line, not at its baseline, so that a cut just above the line
        // sends it whole to the next slice.
        d.ancre = y + h;
        d.x += x;
        d.y += y + h;
        b.dessins.push_back(d);
      }
      h += lignes[i].hauteur;
      // Table cells pass false: a cut between two of their lines also depends on the neighbouring
      // cells, which the row checks itself.
      if (coupures) {
        b.coupures.push_back(y + h);
        b.secours.push_back(y + h);
      }
    }
    return h;
  }

  Bloc composerBloc(const doc::Texte& t, double largeur, double) {
    Bloc b;
    const auto l = lignes(t, largeur);
    // Each line end is offered as a cut. The one after the last line equals the height of the
    // block and is removed by ranger.
    b.hauteur = poserLignes(b, l, 0, l.size(), 0, 0, true);
    ranger(b.coupures, b.hauteur);
    ranger(b.secours, b.hauteur);
    return b;
  }

  Bloc composerBloc(const doc::Image& image, double largeur, double) {
    Bloc b;
    const int indice = chargerImage(image.source);
    // An unreadable image gives an empty block of zero height, so the rest of the page closes up
    // around it.
    if (indice < 0) return b;
    const ImagePdf& i = *doc_.images[static_cast<std::size_t>(indice)];
    const double boiteL = std::min(image.largeur, largeur);
    // The smaller ratio wins, which keeps the proportions inside both limits. An image of 400 by
    // 200 in a box of 100 by 80 uses 0.25, not 0.4, and measures 100 by 50.
    const double echelle = std::min(boiteL / i.largeur, image.hauteur / i.hauteur);
    Dessin d;
    d.genre = Dessin::Genre::Image;
    d.l = i.largeur * echelle;
    d.h = i.hauteur * echelle;
    d.x = (largeur - d.l) / 2;
    d.image = indice;
    b.dessins.push_back(d);
    b.hauteur = d.h;
    return b;
  }

  Bloc composerBloc(const doc::Formes& f, double, double) {
    Bloc b;
    // The height is the declared one, not measured from the shapes, and no cut is offered inside
    // the drawing.
    b.hauteur = f.hauteur;
    for (const auto& forme : f.formes)
      b.dessins.push_back(forme.trait
                              ? trait(forme.x, forme.y, forme.largeur, forme.hauteur, forme.epaisseur, forme.couleur, 0)
                              : rectangle(forme.x, forme.y, forme.largeur, forme.hauteur, forme.couleur));
    for (const auto& t : f.textes) poserTexte(b, t);
    return b;
  }

  // Une seule ligne, alignée dans une boîte assez large pour ne jamais couper : son
  // bord gauche, son centre ou son bord droit tombe sur x, sa ligne de base sur y.
  void poserTexte(Bloc& b, const doc::TextePlace& t) {
    constexpr double kBoite = 100000;
    doc::Texte texte;
    texte.fragments.push_back({t.texte, t.face, t.taille, t.couleur});
    texte.alignement = t.alignement;
    const auto l = lignes(texte, kBoite);
    if (l.empty()) return;
    // The line was aligned inside the wide box, so the box is moved to bring the wanted point onto
    // x. Right-aligned text ends at 100000 in the box, and starting the box at x - 100000 makes it
    // end at x.
    const double gauche = t.alignement == doc::Alignement::Gauche   ? t.x
                          : t.alignement == doc::Alignement::Centre ? t.x - kBoite / 2
                                                                    : t.x - kBoite;
    for (Dessin d : l.front().morceaux) {
      const double base = d.y;
      d.x += gauche;
      d.y = t.y;
      // The given y is the baseline; subtracting the baseline's depth within the line gives the
      // top of the line, the anchor used for other text too.
      d.ancre = t.y - base;
      b.dessins.push_back(d);
    }
  }

  Bloc composerBloc(const doc::Colonnes& c, double largeur, double) {
    Bloc b;
    if (c.colonnes.empty()) return b;
    double fixe = 0;
    int souples = 0;
    for (const auto& col : c.colonnes) {
      fixe += col.largeur;
      if (col.largeur <= 0) ++souples;
    }
    // Columns without a positive width share what is left equally. With a width of 500, columns of
    // 100, 0 and 0 and a gap of 10, 500 - 100 - 20 = 380 remains, or 190 each.
    const double reste = largeur - fixe - c.ecart * static_cast<double>(c.colonnes.size() - 1);
    const double souple = souples ? std::max(0.0, reste / souples) : 0;

    std::vector<Bloc> blocs;
    std::vector<double> largeurs;
    for (const auto& col : c.colonnes) {
      largeurs.push_back(col.largeur > 0 ? col.largeur : souple);
      blocs.push_back(pile(col.contenu, largeurs.back()));
      b.hauteur = std::max(b.hauteur, blocs.back().hauteur);
    }
    // Heights are known only after a first pass, so a shorter column holding a single frame is
    // composed again with the tallest height as its minimum. Other columns keep their natural
    // height, having no background to stretch.
    if (c.hauteurEgale)
      for (std::size_t k = 0; k < blocs.size(); ++k) {
        const auto& contenu = c.colonnes[k].contenu;
        if (contenu.size() == 1 && std::holds_alternative<doc::Cadre>(contenu[0].bloc) &&
            blocs[k].hauteur < b.hauteur - kEps)
          blocs[k] = pile(contenu, largeurs[k], b.hauteur);
      }

    double x = 0;
    std::vector<double> candidats, candidatsSecours;
    for (std::size_t k = 0; k < blocs.size(); ++k) {
      ajouterDecale(b.dessins, blocs[k].dessins, x, 0);
      x += largeurs[k] + c.ecart;
      candidats.insert(candidats.end(), blocs[k].coupures.begin(), blocs[k].coupures.end());
      candidatsSecours.insert(candidatsSecours.end(), blocs[k].secours.begin(), blocs[k].secours.end());
      candidats.push_back(blocs[k].hauteur);
      candidatsSecours.push_back(blocs[k].hauteur);
    }
    // Une coupure n'est bonne que si elle l'est dans chaque colonne (ou sous sa fin).
    auto valide = [&](double y, bool secours) {
      // Take one column 100 high with cuts at 30 and 70, and another 60 high with a cut at 30.
      // Then 30 suits both, 70 is accepted because the second column has ended, and 60 is refused
      // because it would cross the first.
      return std::all_of(blocs.begin(), blocs.end(), [&](const Bloc& k) {
        return y >= k.hauteur - kEps || contient(secours ? k.secours : k.coupures, y);
      });
    };
    for (double y : candidats)
      if (valide(y, false)) b.coupures.push_back(y);
    for (double y : candidatsSecours)
      if (valide(y, true)) b.secours.push_back(y);
    ranger(b.coupures, b.hauteur);
    ranger(b.secours, b.hauteur);
    return b;
  }

  Bloc composerBloc(const doc::Cadre& c, double largeur, double hauteurMin) {
    const Bloc interieur = pile(c.contenu, std::max(1.0, largeur - c.margeGauche - c.margeDroite));
    Bloc b;
    b.hauteur = std::max(interieur.hauteur + c.margeHaut + c.margeBas, hauteurMin);
    Dessin cadre = rectangle(0, 0, largeur, b.hauteur, c.fond);
    cadre.trace = c.epaisseurTrait > 0;
    cadre.epaisseur = c.epaisseurTrait;
    cadre.couleurTrait = c.couleurTrait;
    // The background goes in first, since drawings are kept in painting order and the content must
    // appear above it.
    b.dessins.push_back(cadre);
    ajouterDecale(b.dessins, interieur.dessins, c.margeGauche, c.margeHaut);
    // Un cadre coupé garde au moins sa première ligne sous son titre et ses deux dernières lignes.
    if (interieur.coupures.size() > 2)
      ajouterCoupures(b.coupures, {interieur.coupures.begin() + 1, interieur.coupures.end() - 1}, c.margeHaut);
    ajouterCoupures(b.secours, interieur.secours, c.margeHaut);
    return b;
  }

  Bloc composerBloc(const doc::SiImages& s, double largeur, double hauteurMin) {
    // One readable image in the first variant is enough to choose it; the second is used only when
    // none can be read.
    return pile(imageLisible(s.avec) ? s.avec : s.sans, largeur, hauteurMin);
  }

  Bloc composerBloc(const doc::Tableau& t, double largeur, double) {
    Bloc b;
    const std::size_t n = t.entete.cellules.size();
    if (n == 0) return b;
    const std::vector<double> bords = bordsColonnes(t, largeur);

    struct Cellule {
      std::vector<LigneTexte> lignes;
      double avant = 0, apres = 0;
    };
    auto composerLigne = [&](const doc::LigneTableau& l) {
      std::vector<Cellule> cellules(n);
      for (std::size_t i = 0; i < n; ++i) {
        // A row shorter than the header leaves its remaining cells empty, and cells beyond the
        // header's count are ignored.
        if (i >= l.cellules.size()) continue;
        const auto& c = l.cellules[i];
        doc::Texte texte;
        texte.fragments.push_back({c.texte, l.gras ? doc::Face::Grasse : doc::Face::Normale, t.taille, l.couleurTexte});
        texte.alignement = c.alignement;
        const double utile = std::max(1.0, bords[i + 1] - bords[i] - 2 * t.margeHorizontale);
        cellules[i] = {lignes(texte, utile), c.espaceAvant, c.espaceApres};
      }
      return cellules;
    };
    auto hauteurLignes = [](const std::vector<LigneTexte>& l, std::size_t a, std::size_t z) {
      double h = 0;
      for (std::size_t i = a; i < z; ++i) h += l[i].hauteur;
      return h;
    };
    // Une rangée : cellules, plage de lignes de chacune, et marges verticales retenues.
    struct Plage {
      std::size_t debut, fin;
      double avant, apres;
    };
    std::vector<double> secoursRangee;
    auto dessinerRangee = [&](std::vector<Dessin>& dessins, const doc::LigneTableau& l,
                              const std::vector<Cellule>& cellules, const std::vector<Plage>& plages, double y) {
      // The tallest cell sets the height of the row, counting its own space before and after, and
      // the vertical margins are added once for the whole row.
      double h = 0;
      for (std::size_t i = 0; i < n; ++i)
        h = std::max(
            h, plages[i].avant + hauteurLignes(cellules[i].lignes, plages[i].debut, plages[i].fin) + plages[i].apres);
      h += 2 * t.margeVerticale;
      dessins.push_back(rectangle(0, y, largeur, h, l.fond));
      Bloc temporaire;
      std::vector<std::pair<double, double>> intervalles;
      for (std::size_t i = 0; i < n; ++i) {
        double haut = y + t.margeVerticale + plages[i].avant;
        poserLignes(temporaire, cellules[i].lignes, plages[i].debut, plages[i].fin, bords[i] + t.margeHorizontale, haut,
                    false);
        // `haut` moves down by the line just recorded, so each interval starts where the previous
        // one ended.
        for (std::size_t k = plages[i].debut; k < plages[i].fin; haut += cellules[i].lignes[k++].hauteur)
          intervalles.emplace_back(haut, haut + cellules[i].lignes[k].hauteur);
      }
      // Coupures de secours entre deux lignes qu'aucune autre cellule ne chevauche.
      for (const auto& [debut, fin] : intervalles) {
        // With lines at 0-10 and 10-20 in one cell and 0-15 in another, 10 and 15 are each crossed
        // by a line of the other cell; only 20 is free.
        const bool libre = std::none_of(intervalles.begin(), intervalles.end(),
                                        [&](const auto& a) { return a.first < fin - kEps && a.second > fin + kEps; });
        if (libre) secoursRangee.push_back(fin);
      }
      dessins.insert(dessins.end(), temporaire.dessins.begin(), temporaire.dessins.end());
      for (std::size_t i = 0; i <= n; ++i) {
        const bool bord = i == 0 || i == n;
        const auto& tr = bord ? t.bordureLaterale : t.verticalInterieur;
        dessins.push_back(trait(bords[i], y, 0, h, tr.epaisseur, tr.couleur, y));
      }
      return h;
    };
    auto plagesEntieres = [&](const std::vector<Cellule>& cellules) {
      std::vector<Plage> p;
      for (const auto& c : cellules) p.push_back({0, c.lignes.size(), c.avant, c.apres});
      return p;
    };

    const auto cellulesEntete = composerLigne(t.entete);
    b.hauteurEntete = dessinerRangee(b.entete, t.entete, cellulesEntete, plagesEntieres(cellulesEntete), 0);
    b.entete.push_back(trait(0, 0, largeur, 0, t.bordure.epaisseur, t.bordure.couleur, 0));
    b.apresEntete.push_back(
        trait(0, b.hauteurEntete, largeur, 0, t.sousEntete.epaisseur, t.sousEntete.couleur, b.hauteurEntete));
    // The first header is part of the body, while b.entete stays available for the continuation
    // pages.
    b.dessins = b.entete;

    // Une rangée plus haute qu'une page est partagée en rangées successives, ligne à ligne.
    const double limite = std::max(20.0, hauteurPage_ - b.hauteurEntete - 2) - 2 * t.margeVerticale;
    double y = b.hauteurEntete;
    for (std::size_t r = 0; r < t.lignes.size(); ++r) {
      const auto& l = t.lignes[r];
      const auto cellules = composerLigne(l);
      // For each cell, the first line not yet drawn. The loop below emits pieces of the row until
      // no cell has lines left.
      std::vector<std::size_t> suivante(n, 0);
      bool premiere = true;
      for (;;) {
        std::vector<Plage> plages(n);
        bool resteApres = false;
        for (std::size_t i = 0; i < n; ++i) {
          const auto& c = cellules[i];
          double h = premiere ? c.avant : 0;
          std::size_t z = suivante[i];
          // The first line of each piece is taken even if it exceeds the limit; otherwise a line
          // taller than the page would never be consumed and the loop would not end.
          while (z < c.lignes.size() && (z == suivante[i] || h + c.lignes[z].hauteur <= limite))
            h += c.lignes[z++].hauteur;
          const bool derniere = z == c.lignes.size();
          // The space before a cell belongs to the first piece of the row, and the space after it
          // waits until its lines are used up.
          plages[i] = {suivante[i], z, premiere ? c.avant : 0, derniere ? c.apres : 0};
          suivante[i] = z;
          resteApres = resteApres || !derniere;
        }
        const double h = dessinerRangee(b.dessins, l, cellules, plages, y);
        const auto& haut = (r == 0 && premiere) ? t.sousEntete : t.interieur;
        b.dessins.push_back(trait(0, y, largeur, 0, haut.epaisseur, haut.couleur, y));
        premiere = false;
        if (!resteApres && r + 1 == t.lignes.size())
          b.dessins.push_back(trait(0, y + h, largeur, 0, t.bordure.epaisseur, t.bordure.couleur, y));
        y += h;
        // The end of a row is a preferred cut; the positions between its lines join only the
        // fallback list, after the loop.
        b.coupures.push_back(y);
        b.secours.push_back(y);
        if (!resteApres) break;
      }
    }
    if (t.lignes.empty()) b.dessins.push_back(b.apresEntete.front());
    b.hauteur = y;
    if (t.lignes.empty()) b.dessins.push_back(trait(0, y, largeur, 0, t.bordure.epaisseur, t.bordure.couleur, 0));
    b.secours.insert(b.secours.end(), secoursRangee.begin(), secoursRangee.end());
    b.fermeture = true;
    b.traitFermeture = t.bordure;
    b.largeur = largeur;
    ranger(b.coupures, b.hauteur);
    ranger(b.secours, b.hauteur);
    return b;
  }

  // Returns the index in doc_.images, or -1. Failures are remembered as well, so a repeated source
  // is read once and a repeated image shares one entry.
  int chargerImage(const std::string& source) {
    const auto trouve = images_.find(source);
    if (trouve != images_.end()) return trouve->second;
    int indice = -1;
    if (auto image = lireImage(source)) {
      indice = static_cast<int>(doc_.images.size());
      doc_.images.push_back(std::move(image));
    }
    images_.emplace(source, indice);
    return indice;
  }

  // Searches frames and columns recursively and stops at the first readable image. The test loads
  // that image into the document, so composing it afterwards only looks it up.
  bool imageLisible(const doc::Elements& elements) {
    for (const auto& e : elements) {
      if (const auto* i = std::get_if<doc::Image>(&e.bloc); i && chargerImage(i->source) >= 0) return true;
      if (const auto* c = std::get_if<doc::Colonnes>(&e.bloc))
        for (const auto& col : c->colonnes)
          if (imageLisible(col.contenu)) return true;
      if (const auto* c = std::get_if<doc::Cadre>(&e.bloc); c && imageLisible(c->contenu)) return true;
    }
    return false;
  }

  Document& doc_;
  double hauteurPage_;
  std::map<std::string, int> images_;
};

// Place les blocs sur les pages : un bloc qui ne tient pas est coupé à sa meilleure
// coupure, un bloc insécable passe à la page suivante, un tableau répète son en-tête.
class Paginateur {
 public:
  Paginateur(Document& document, const doc::DefinitionPdf& d)
      : doc_(document), gauche_(d.margeGauche), haut_(d.margeHaut), bas_(d.hauteur - d.margeBas) {
    // Opening a page at once means pages.back() exists for poser, and even an empty description
    // yields one page.
    nouvellePage();
  }

  void placer(const doc::Element& e, const Bloc& b) {
    // The space before an element is dropped at the top of a page.
    if (!pageVide_) y_ += e.avant;
    const double pleine = bas_ - haut_;
    // Height of the block already placed. Each turn places the rest, places a slice and moves o
    // forward, or opens a page and tries again.
    double o = 0;
    for (;;) {
      const double dispo = bas_ - y_;
      // Un en-tête démesuré n'est pas répété : chaque suite doit laisser place au corps.
      const double entete = o > 0 && !b.entete.empty() && b.hauteurEntete < pleine / 2 ? b.hauteurEntete : 0;
      if (b.hauteur - o + entete <= dispo + kEps) {
        poser(b, o, b.hauteur, entete);
        y_ += entete + b.hauteur - o;
        // A block of no height, such as an unreadable image, leaves the page counted as empty.
        pageVide_ = pageVide_ && b.hauteur - o + entete <= kEps;
        break;
      }
      // Moves an unbreakable block only if a fresh page can hold it whole. The test on pageVide_
      // prevents opening pages endlessly.
      if (e.insecable && o == 0 && b.hauteur <= pleine + kEps && !pageVide_) {
        nouvellePage();
        continue;
      }
      const double limite = o + dispo - entete;
      // With 100 left on the page and cuts at 40, 90 and 130, the slice ends at 90. Unbreakable
      // blocks skip this list, and fallback cuts are considered only on an empty page, so a block
      // first gets the chance of a full page.
      double c = e.insecable ? 0 : meilleure(b.coupures, o, limite);
      if (c <= 0 && pageVide_) c = meilleure(b.secours, o, limite);
      if (c <= 0) {
        if (!pageVide_) {
          nouvellePage();
          continue;
        }
        // With no usable cut even on an empty page, the slice ends at the page limit. Advancing by
        // at least 1 guarantees that the loop finishes.
        c = std::max(limite, o + 1);
      }
      poser(b, o, c, entete);
      o = c;
      nouvellePage();
    }
    y_ += e.apres;
  }

 private:
  // Finds the last cut that fits before the limit, in a sorted list. Zero can mean that there is
  // none, because a cut is returned only when it lies beyond o, which is never negative.
  static double meilleure(const std::vector<double>& coupures, double o, double limite) {
    const auto it = std::upper_bound(coupures.begin(), coupures.end(), limite + kEps);
    if (it == coupures.begin()) return 0;
    const double c = *std::prev(it);
    return c > o + kEps ? c : 0;
  }

  void nouvellePage() {
    doc_.pages.emplace_back();
    y_ = haut_;
    pageVide_ = true;
  }

  // A rectangle appears in each slice it overlaps and is clipped there, so a background continues
  // across pages. Other drawings go by their anchor, in a range that excludes its end: with a cut
  // at 60, a line anchored at 60 belongs to the second slice only.
  static bool dansLeMorceau(const Dessin& d, double o, double c) {
    if (d.genre == Dessin::Genre::Rectangle) return d.y < c - kEps && d.y + d.h > o + kEps;
    return d.ancre >= o - kEps && d.ancre < c - kEps;
  }

  void poser(const Bloc& b, double o, double c, double entete) {
    auto& page = doc_.pages.back();
    const bool partiel = o > 0 || c < b.hauteur - kEps;
    if (partiel) {
      Dessin decoupe;
      decoupe.genre = Dessin::Genre::DebutDecoupe;
      decoupe.x = 0;
      // One extra unit above and below keeps the clipping from shaving the lines drawn on the
      // edges of the slice.
      decoupe.y = y_ - 1;
      decoupe.l = doc_.largeur;
      decoupe.h = entete + (c - o) + 2;
      page.push_back(decoupe);
    }
    if (entete > 0) ajouterDecale(page, b.entete, gauche_, y_);
    // Brings local height o just under the repeated header. With y_ at 50, a header of 20 and o at
    // 300, the shift is -230 and 300 lands at 70.
    const double dy = y_ + entete - o;
    for (Dessin d : b.dessins) {
      if (!dansLeMorceau(d, o, c)) continue;
      deplacer(d, gauche_, dy);
      page.push_back(d);
    }
    if (entete > 0) ajouterDecale(page, b.apresEntete, gauche_, y_);
    if (b.fermeture && c < b.hauteur - kEps)
      page.push_back(trait(gauche_, c + dy, b.largeur, 0, b.traitFermeture.epaisseur, b.traitFermeture.couleur, 0));
    if (partiel) {
      // Closes the clipping opened above under the same condition; the two must stay paired.
      Dessin fin;
      fin.genre = Dessin::Genre::FinDecoupe;
      page.push_back(fin);
    }
  }

  Document& doc_;
  double gauche_, haut_, bas_;
  double y_ = 0;
  bool pageVide_ = true;
};

std::string remplacer(std::string modele, const std::string& motif, const std::string& valeur) {
  // The search resumes after the inserted value, so a value containing the pattern is not replaced
  // again. The pattern must not be empty.
  for (std::size_t p = modele.find(motif); p != std::string::npos; p = modele.find(motif, p + valeur.size()))
    modele.replace(p, motif.size(), valeur);
  return modele;
}

}  // namespace

std::uint16_t CodesPolice::code(std::uint16_t glyphe, char32_t texte, char32_t suite) {
  // Au-delà, un texte hostile aux milliers de caractères distincts épuiserait les codes :
  // chaque glyphe garde alors un seul code, de texte U+FFFD.
  constexpr std::size_t kCodesDistincts = 0xE000;
  if (glyphes.size() >= kCodesDistincts) {
    texte = 0xFFFD;
    suite = 0;
  }
  // Packs the three values without overlap: 16 bits for the glyph, 21 for the first character,
  // enough for any Unicode code point, and the second character from bit 37.
  const std::uint64_t cle = glyphe | (std::uint64_t{texte} << 16) | (std::uint64_t{suite} << 37);
  // The code is the future position plus one, so both lists must grow together and only when the
  // key is new.
  const auto [it, nouveau] = index.try_emplace(cle, static_cast<std::uint16_t>(glyphes.size() + 1));
  if (nouveau) {
    glyphes.push_back(glyphe);
    textes.push_back(suite ? std::u32string{texte, suite} : std::u32string(1, texte));
  }
  return it->second;
}

Document mettreEnPage(const doc::DefinitionPdf& d) {
  Document document;
  document.largeur = d.largeur;
  document.hauteur = d.hauteur;
  document.titre = d.titre;
  const double largeur = std::max(1.0, d.largeur - d.margeGauche - d.margeDroite);
  Composeur composeur(document, d.hauteur - d.margeHaut - d.margeBas);
  Paginateur paginateur(document, d);
  // Elements are composed and placed one at a time, in order. The page count is final only after
  // this loop.
  for (const auto& e : d.contenu) paginateur.placer(e, composeur.composer(e, largeur));

  const std::string total = std::to_string(document.pages.size());
  for (std::size_t i = 0; i < document.pages.size(); ++i) {
    doc::Texte pied;
    pied.fragments.push_back({remplacer(remplacer(d.pied.modele, "{n}", std::to_string(i + 1)), "{N}", total),
                              doc::Face::Normale, d.pied.taille, d.pied.couleur});
    pied.alignement = doc::Alignement::Droite;
    const auto lignes = composeur.lignes(pied, std::max(1.0, d.largeur - 2 * d.pied.retrait));
    if (lignes.empty()) continue;
    // Centres the line in the footer band. On a page 842 high, with a band of 20 placed 20 from
    // the edge and a line of 12, the top is 842 - 20 - 20 + 4 = 806.
    const double haut =
        d.hauteur - d.pied.depuisBord - d.pied.hauteurBande + (d.pied.hauteurBande - lignes[0].hauteur) / 2;
    for (Dessin m : lignes[0].morceaux) {
      deplacer(m, d.pied.retrait, haut);
      document.pages[i].push_back(m);
    }
    if (d.pied.gauche.empty()) continue;
    doc::Texte gauche;
    gauche.fragments.push_back({d.pied.gauche, doc::Face::Normale, d.pied.taille, d.pied.couleur});
    const auto lignesGauche = composeur.lignes(gauche, std::max(1.0, d.largeur - 2 * d.pied.retrait));
    if (lignesGauche.empty()) continue;
    for (Dessin m : lignesGauche[0].morceaux) {
      // Reuses the height computed for the numbered text, so both sides of the footer start at the
      // same level.
      deplacer(m, d.pied.retrait, haut);
      document.pages[i].push_back(m);
    }
  }
  return document;
}

}  // namespace natavia::pdf
