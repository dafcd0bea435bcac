/*
 * Composes the page description of a document from its JSON options, without drawing anything.
 * construireDefinitionPdf hands official titles to another composer; for the rest it reads the
 * page format first, then fills a single list whose order is the order on the page: header, title,
 * pairs, charts, tables, sections, sum in words, signature. Some builders return one Element,
 * while those for pairs and sections append to the list themselves because they may add none or
 * several. Page breaks are not computed here: the blocks only say, through insecable, whether they
 * must stay whole.
 */
#include "core/documents/definition_pdf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/alignement/alignement.h"
#include "core/documents/briques_pdf.h"
#include "core/documents/gabarit.h"
#include "core/documents/graphique.h"
#include "core/documents/lecture_options.h"
#include "core/documents/titre_officiel.h"
#include "core/formulaire/nombres.h"
#include "core/lecture/membres.h"
#include "core/texte/casse.h"

namespace natavia::documents {

namespace {

using formulaire::valeurEnTexte;
using lecture::membre;
using lecture::texteDe;
using lecture::vraiDe;
using nlohmann::json;

constexpr Couleur kGris64 = 0x64748B;
constexpr Couleur kFondMontant = 0xEEF2FF;
constexpr Couleur kFondTotaux = 0xE4E7EC;
constexpr Couleur kFondJuridique = 0xFFFBEB;
constexpr Couleur kTraitBoite = 0xCBD5E1;
constexpr Couleur kTraitExterieur = 0x64748B;
constexpr Couleur kBlanc = 0xFFFFFF;

// No separator is added while the result is still empty, so leading empty lines vanish but inner
// ones stay: {"", "A", "", "B"} gives "A\n\nB".
std::string joindre(const std::vector<std::string>& lignes) {
  std::string joint;
  for (const auto& l : lignes) joint += (joint.empty() ? "" : "\n") + l;
  return joint;
}

// An empty or unknown word gives the default, which lets calls be nested to form an order of
// precedence.
Alignement alignementDe(const std::string& h, Alignement defaut) {
  if (h == "left") return Alignement::Gauche;
  if (h == "center") return Alignement::Centre;
  if (h == "right") return Alignement::Droite;
  return defaut;
}

// Entrée d'alignement : texte ("right") ou objet ({h, v, pad}).
std::string membreAlignement(const json& entree, const char* membre) {
  // A plain text speaks for the horizontal direction alone: "right" answers "h", and gives an
  // empty string for "v" or "pad".
  if (entree.is_string()) return std::string(membre) == "h" ? entree.get<std::string>() : std::string();
  return texteDe(entree, membre);
}

// Returns a reference, so the array passed in must outlive its use. The shared static null stands
// for a missing entry, and since null is not an array, lookups can be chained: a missing row gives
// missing cells.
const json& aIndice(const json& tableau, std::size_t i) {
  static const json nul;
  return tableau.is_array() && i < tableau.size() ? tableau[i] : nul;
}

Element entete(const json& options) {
  const EnTeteLu e = enTeteLu(options);
  std::vector<std::string> gauche = e.niveaux;
  if (!e.nom.empty()) gauche.insert(gauche.begin(), e.nom);

  Colonnes c;
  c.ecart = 10;
  Colonne colGauche;
  // The column is kept even with no text, as is the middle one without a logo: the fixed 108 pt
  // column then stays between its two flexible neighbours.
  if (!gauche.empty())
    colGauche.contenu.push_back(paragraphe(joindre(gauche), Face::Grasse, 9.5, kBleu, Alignement::Gauche));
  Colonne milieu{108, {}};
  if (e.logo) milieu.contenu.push_back(element(Image{*e.logo, 96, 54}));
  Colonne colDroite;
  colDroite.contenu.push_back(paragraphe(joindre(e.mentions), Face::Normale, 8.5, kGris334, Alignement::Droite));
  c.colonnes = {std::move(colGauche), std::move(milieu), std::move(colDroite)};
  return element(std::move(c), 0, 10, true);
}

// A stroke spreads equally on both sides of its y. The blue line covers 0 to 1.5 and the gold one
// 3.35 to 4.15, which is where the height of the strip comes from.
Element doubleFilet(double largeurUtile) {
  Formes f;
  f.hauteur = 4.15;
  f.formes.push_back({true, 0, 0.75, largeurUtile, 0, 1.5, kBleu});
  f.formes.push_back({true, 0, 3.75, largeurUtile, 0, 0.8, kOr});
  return element(std::move(f), 0, 14);
}

Element boitePaire(const json& paire, bool pleineLargeur) {
  // Full width wins over amount: such a pair gets the plain style and left alignment even when
  // estMontant is true.
  const bool montant = vraiDe(paire, "estMontant") && !pleineLargeur;
  Cadre cadre;
  cadre.fond = montant ? kFondMontant : kFondClair;
  cadre.couleurTrait = kTraitBoite;
  cadre.epaisseurTrait = 0.65;
  cadre.margeGauche = cadre.margeDroite = pleineLargeur ? 7 : 6;
  cadre.margeHaut = cadre.margeBas = 5;
  cadre.contenu.push_back(paragraphe(texte::enMajuscules(texteDe(paire, "libelle")), Face::Grasse, 7.5, kGris475,
                                     Alignement::Gauche, 0, 2));
  const std::string valeur = valeurEnTexte(membre(paire, "valeur"));
  if (pleineLargeur)
    cadre.contenu.push_back(paragraphe(valeur, Face::Normale, 9.2, kTexte, Alignement::Gauche));
  else if (montant)
    cadre.contenu.push_back(paragraphe(valeur, Face::Grasse, 9.5, kBleu, Alignement::Droite));
  else
    cadre.contenu.push_back(paragraphe(valeur, Face::Normale, 9.5, kTexte, Alignement::Gauche));
  return element(std::move(cadre));
}

// Keeps the order of the pairs. With three boxes per row, the pairs A, B, C (full width), D give
// the row A B and a blank, then C alone, then D and two blanks.
void ajouterPaires(Elements& contenu, const json& paires, int parRangee) {
  std::vector<Colonne> rangee;
  // Does nothing on an empty row, so it can be called at any point. Blank flexible columns
  // complete a short row, otherwise a lone last box would stretch over the whole width.
  auto fermer = [&] {
    if (rangee.empty()) return;
    while (static_cast<int>(rangee.size()) < parRangee) rangee.push_back({});
    Colonnes c;
    c.colonnes = std::move(rangee);
    c.ecart = 8;
    c.hauteurEgale = true;
    contenu.push_back(element(std::move(c), 0, 6, true));
    // A moved-from vector has unspecified content; clearing it gives the next row a known start.
    rangee.clear();
  };
  for (const auto& paire : paires) {
    if (!paire.is_object()) continue;
    if (vraiDe(paire, "pleineLargeur")) {
      // The pending row must go out first, or the full-width box would appear above pairs that
      // precede it.
      fermer();
      Colonnes c;
      c.colonnes.push_back({0, {boitePaire(paire, true)}});
      // Une longue observation continue sur la page suivante au lieu d'y passer entière.
      contenu.push_back(element(std::move(c), 0, 6));
      continue;
    }
    rangee.push_back({0, {boitePaire(paire, false)}});
    if (static_cast<int>(rangee.size()) == parRangee) fermer();
  }
  fermer();
}

// Marge verticale d'une cellule : alignement vertical rendu en espace supplémentaire.
void margesVerticales(CelluleTableau& cellule, const std::string& v, const std::string& pad) {
  // "top" and "bottom" put the whole extra space, 2u, on one side, and "middle" with "confort"
  // splits it: 8 pt below, 8 pt above, or 4 and 4. Without a vertical alignment, pad has no
  // effect.
  const double u = pad == "confort" ? 4 : pad == "compact" ? 1.5 : 2.5;
  if (v == "top") cellule.espaceApres = 2 * u;
  if (v == "bottom") cellule.espaceAvant = 2 * u;
  if (v == "middle" && pad == "confort") cellule.espaceAvant = cellule.espaceApres = u;
}

// Horizontal alignment comes from the cell, then from its column, then falls back to left.
// Vertical alignment and padding are read from the cell's own entry only.
CelluleTableau cellule(const json& valeur, const json& propre, const json& colonne) {
  CelluleTableau c;
  c.texte = valeurEnTexte(valeur);
  c.alignement =
      alignementDe(membreAlignement(propre, "h"), alignementDe(membreAlignement(colonne, "h"), Alignement::Gauche));
  margesVerticales(c, membreAlignement(propre, "v"), membreAlignement(propre, "pad"));
  return c;
}

Element tableau(const json& options, const GabaritPage& gabarit) {
  const json& entetes = listeMembre(options, "entetes");
  const json& alignements = listeMembre(options, "alignements");
  const json& alignementsEntetes = listeMembre(options, "alignementsEntetes");
  const json& alignementsCellules = listeMembre(options, "alignementsCellules");
  // The headers fix the number of columns: longer rows are cut to n cells and shorter ones are
  // completed from null values.
  const std::size_t n = entetes.size();

  Tableau t;
  // Text shrinks as columns multiply: from 8 columns in landscape, from 6 in portrait.
  t.taille = gabarit.paysage ? (n >= 8 ? 8 : 8.5) : (n >= 6 ? 8.2 : 9);
  const auto marges = alignement::margesDensite(texteDe(options, "densiteTableau"));
  // Portrait gives up half a point per side, but not below 3.5: a density margin of 5 becomes 4.5,
  // and one of 3.8 becomes 3.5.
  t.margeHorizontale = gabarit.paysage ? marges.pdfHorizontal : std::max(3.5, marges.pdfHorizontal - 0.5);
  t.margeVerticale = marges.pdfVertical;
  t.bordure = {0.9, kTraitExterieur};
  t.sousEntete = {0.9, kTraitInterieur};
  t.interieur = {0.65, kTraitInterieur};
  t.bordureLaterale = {0.9, kTraitExterieur};
  t.verticalInterieur = {0.65, kTraitInterieur};

  // A part that is not a number becomes 0 rather than being skipped, so later parts stay matched
  // with their columns.
  for (const auto& part : listeMembre(options, "largeurs"))
    t.largeurs.push_back(part.is_number() ? part.get<double>() : 0);
  t.entete.fond = kBleu;
  t.entete.couleurTexte = kBlanc;
  t.entete.gras = true;
  for (std::size_t i = 0; i < n; ++i)
    t.entete.cellules.push_back(cellule(entetes[i], aIndice(alignementsEntetes, i), aIndice(alignements, i)));

  const json& lignes = listeMembre(options, "lignes");
  for (std::size_t r = 0; r < lignes.size(); ++r) {
    LigneTableau ligne;
    // r starts at 0, so the second, fourth and later even rows are tinted.
    ligne.fond = r % 2 == 1 ? kFondClair : kBlanc;
    const json& propres = aIndice(alignementsCellules, r);
    for (std::size_t i = 0; i < n; ++i)
      ligne.cellules.push_back(cellule(aIndice(lignes[r], i), aIndice(propres, i), aIndice(alignements, i)));
    t.lignes.push_back(std::move(ligne));
  }

  // Totals travel as a last body row, told apart by background and bold. They have no cell
  // alignments of their own, hence the null entry: the column decides.
  const json& totaux = listeMembre(options, "ligneTotaux");
  if (!totaux.empty()) {
    LigneTableau ligne;
    ligne.fond = kFondTotaux;
    ligne.gras = true;
    for (std::size_t i = 0; i < n; ++i)
      ligne.cellules.push_back(cellule(aIndice(totaux, i), json(), aIndice(alignements, i)));
    t.lignes.push_back(std::move(ligne));
  }
  return element(std::move(t), 0, 8);
}

// Blocks are gathered in corps first, because the frame, known only at the end, decides whether
// they go in as one element or separately.
void ajouterSection(Elements& contenu, const json& section) {
  Elements corps;
  if (auto titre = texteDe(section, "titre"); !titre.empty())
    corps.push_back(paragraphe(titre, Face::Grasse, 10.5, kBleu, Alignement::Gauche, 0, 4));
  for (const auto& p : listeMembre(section, "paragraphes")) {
    Element e = paragraphe(valeurEnTexte(p), Face::Normale, 9, kTexte, Alignement::Gauche, 0, 4);
    // std::get would throw on another type; paragraphe always stores a Texte, so the access holds.
    std::get<Texte>(e.bloc).interligne = 1.35;
    corps.push_back(std::move(e));
  }
  const json& points = listeMembre(section, "points");
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The first point carries the space above the list and the last the space below; a single
    // point carries both, 2 and 4.
    Element e = paragraphe("• " + valeurEnTexte(points[i]), Face::Normale, 8.8, kTexte, Alignement::Gauche,
                           i == 0 ? 2 : 0, i + 1 == points.size() ? 4 : 0);
    auto& t = std::get<Texte>(e.bloc);
    t.interligne = 1.3;
    t.retrait = 8;
    corps.push_back(std::move(e));
  }
  // Besides avoiding an empty frame, this protects front() and back() below, which are undefined
  // on an empty vector.
  if (corps.empty()) return;

  const std::string encadre = texteDe(section, "encadre");
  if (encadre == "simple" || encadre == "juridique") {
    Cadre cadre;
    const bool juridique = encadre == "juridique";
    cadre.fond = juridique ? kFondJuridique : kFondClair;
    cadre.couleurTrait = juridique ? kOr : kTraitBoite;
    cadre.epaisseurTrait = 0.75;
    cadre.margeGauche = cadre.margeDroite = 8;
    cadre.margeHaut = cadre.margeBas = 6;
    cadre.contenu = std::move(corps);
    contenu.push_back(element(std::move(cadre), 3, 7));
    return;
  }
  // Sans cadre, les paragraphes restent des blocs à part : une longue section passe d'une page à l'autre.
  corps.front().avant += 3;
  // Added to the block's own spacing, not replacing it: a last paragraph that already has 4 below
  // ends with 11.
  corps.back().apres += 7;
  for (auto& e : corps) contenu.push_back(std::move(e));
}

// The words must not be empty, since back() reads their last character; the caller checks this.
// The full stop is added only when missing, so "mille" and "mille." both end with one.
Element sommeEnLettres(const std::string& mots) {
  Texte t;
  t.fragments.push_back({"Arrêté le présent document à la somme de : ", Face::Grasse, 9.2, kBleu});
  t.fragments.push_back({mots + (mots.back() == '.' ? "" : "."), Face::Grasse, 9.2, kTexte});
  Cadre cadre;
  cadre.fond = kFondMontant;
  cadre.couleurTrait = kBleu;
  cadre.epaisseurTrait = 0.8;
  cadre.margeGauche = cadre.margeDroite = 8;
  cadre.margeHaut = cadre.margeBas = 6;
  cadre.contenu.push_back(element(std::move(t)));
  return element(std::move(cadre), 6, 6, true);
}

// Having an image in the options does not mean it can be read. SiImages therefore carries both
// versions, and the blank signing space is still there when no image is readable.
Element signature(const json& options) {
  const SignatureLue s = signatureLue(options);
  Elements pile;
  pile.push_back(paragraphe(s.faitA, Face::Normale, 8.5, kGris475, Alignement::Centre, 18, 5));
  pile.push_back(paragraphe(s.fonction, Face::Grasse, 10, kTexte, Alignement::Centre, 0, 8));

  Elements blanc{paragraphe("Signature et cachet", Face::Normale, 8, kGris5A6, Alignement::Centre, 18, 32)};
  if (s.signature || s.cachet) {
    Colonnes images;
    images.ecart = 8;
    // Empty flexible columns on both sides centre the images. With both present, 105 + 72 and
    // three gaps of 8 take 201 of the 240 pt, leaving 39 for the sides.
    images.colonnes.push_back({});
    if (s.signature) images.colonnes.push_back({105, {element(Image{*s.signature, 105, 64})}});
    if (s.cachet) images.colonnes.push_back({72, {element(Image{*s.cachet, 72, 72})}});
    images.colonnes.push_back({});
    SiImages choix;
    choix.avec.push_back(element(std::move(images)));
    choix.avec.push_back(paragraphe("Signature importée", Face::Italique, 7, kGris64, Alignement::Centre, 2, 0));
    choix.sans = std::move(blanc);
    pile.push_back(element(std::move(choix)));
  } else {
    for (auto& e : blanc) pile.push_back(std::move(e));
  }
  if (!s.signataire.empty()) pile.push_back(paragraphe(s.signataire, Face::Grasse, 10, kBleu, Alignement::Centre));

  Colonnes c;
  // An empty flexible column takes the remaining width and pushes the 240 pt block to the right.
  c.colonnes.push_back({});
  c.colonnes.push_back({240, std::move(pile)});
  return element(std::move(c), 0, 0, true);
}

}  // namespace

DefinitionPdf construireDefinitionPdf(const json& options) {
  // Tested before anything else: an official title uses none of the layout below.
  if (estTitreOfficiel(options)) return definitionTitrePdf(options);
  const GabaritPage gabarit = gabaritPage(texteDe(options, "orientation"));

  DefinitionPdf d;
  d.largeur = gabarit.largeurPt;
  d.hauteur = gabarit.hauteurPt;
  d.margeGauche = d.margeHaut = d.margeDroite = gabarit.margePt;
  d.margeBas = gabarit.margeBasPt;
  d.titre = texteDe(options, "titre");
  // {n} and {N} are left as marks because the number of pages depends on the layout, which comes
  // later.
  d.pied.modele = std::string(gabarit.libelleFormat) + " · Page {n} sur {N}";

  const double largeur = gabarit.largeurUtilePt;
  d.contenu.push_back(bande(largeur, 5, 10));
  d.contenu.push_back(entete(options));
  d.contenu.push_back(doubleFilet(largeur));

  // Trimmed before the test, so a subtitle made of blanks counts as absent. The title then takes
  // the 12 pt below itself instead of 4, and the gap before the content stays the same.
  const std::string sousTitre = texte::rogner(texteDe(options, "sousTitre"));
  d.contenu.push_back(paragraphe(texte::enMajuscules(d.titre), Face::Grasse, 13.5, kTexte, Alignement::Centre, 0,
                                 sousTitre.empty() ? 12 : 4));
  if (!sousTitre.empty())
    d.contenu.push_back(paragraphe(sousTitre, Face::Normale, 8.5, kGris475, Alignement::Centre, 0, 12));

  ajouterPaires(d.contenu, listeMembre(options, "pairesFiche"), gabarit.boitesParLigne);
  for (const auto& graphique : listeMembre(options, "graphiques"))
    if (graphique.is_object()) d.contenu.push_back(elementGraphique(lireGraphique(graphique), largeur));
  // Without headers there are no columns, so any rows are left out too.
  if (!listeMembre(options, "entetes").empty()) d.contenu.push_back(tableau(options, gabarit));
  // Tableaux suivants : chacun sous son titre, lu comme le tableau principal.
  for (const auto& suivant : listeMembre(options, "tableaux")) {
    // Skipped before the title is added, so no title is left without its table.
    if (listeMembre(suivant, "entetes").empty()) continue;
    if (auto titre = texteDe(suivant, "titre"); !titre.empty())
      d.contenu.push_back(paragraphe(titre, Face::Grasse, 10.5, kBleu, Alignement::Gauche, 6, 4));
    d.contenu.push_back(tableau(suivant, gabarit));
  }
  for (const auto& section : listeMembre(options, "sections"))
    if (section.is_object()) ajouterSection(d.contenu, section);
  // Trimming comes first: it ensures sommeEnLettres gets real text, and that its test for a final
  // full stop is not misled by trailing blanks.
  if (auto mots = texte::rogner(texteDe(options, "mentionSommeEnLettres")); !mots.empty())
    d.contenu.push_back(sommeEnLettres(mots));
  if (vraiDe(options, "signable")) d.contenu.push_back(signature(options));
  return d;
}

}  // namespace natavia::documents
