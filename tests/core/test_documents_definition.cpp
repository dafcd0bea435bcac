/*
 * Checks that one JSON set of document options becomes the right PDF definition, and that the
 * on-screen preview and the printable page show the same content. A definition is a tree of
 * variant blocks, so the helpers below flatten it to plain texts or pick out its table, and the
 * tests compare those with literal expectations. The tests named for three renderings feed
 * identical options to the three builders and compare texts, images and table values. A few calls
 * go through the JSON entry point instead, which wraps its answer in a result or an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/api/appel.h"
#include "core/documents/apercu.h"
#include "core/documents/definition_pdf.h"
#include "core/documents/gabarit.h"
#include "core/documents/page_impression.h"

namespace {

using namespace natavia::documents;
using json = nlohmann::json;

// Tous les textes d'une liste d'éléments, dans l'ordre, tableaux compris.
void textes(const Elements& elements, std::vector<std::string>& sortie) {
  // The walk is depth first and keeps document order, which also makes columns come out left to
  // right. Blocks of other kinds, such as tables and shapes, add nothing to the list.
  for (const auto& e : elements) {
    if (const auto* t = std::get_if<Texte>(&e.bloc)) {
      std::string s;
      // Fragments are joined without a separator, so a text split into several styled runs still
      // compares as one string.
      for (const auto& f : t->fragments) s += f.texte;
      sortie.push_back(s);
    } else if (const auto* c = std::get_if<Colonnes>(&e.bloc)) {
      for (const auto& col : c->colonnes) textes(col.contenu, sortie);
    } else if (const auto* c = std::get_if<Cadre>(&e.bloc)) {
      textes(c->contenu, sortie);
    } else if (const auto* s = std::get_if<SiImages>(&e.bloc)) {
      // Both alternatives are collected, the one with images first. Finding a text in the
      // flattened list therefore does not tell which branch would be drawn; a test that cares has
      // to look into the SiImages block itself.
      textes(s->avec, sortie);
      textes(s->sans, sortie);
    }
  }
}

std::vector<std::string> textes(const Elements& elements) {
  std::vector<std::string> sortie;
  textes(elements, sortie);
  return sortie;
}

// Equality is on the whole text of a block, not on a substring. A positive check thus pins line
// breaks and trimming too, while a negative one only proves that no block has exactly this text.
bool contient(const std::vector<std::string>& liste, const std::string& texte) {
  for (const auto& t : liste)
    if (t == texte) return true;
  return false;
}

// Gives the first table at the top level of the content, or null if there is none. The pointer
// leads into the definition passed in, so that definition must be a named object that outlives its
// use, not a temporary.
const Tableau* tableau(const DefinitionPdf& d) {
  for (const auto& e : d.contenu)
    if (const auto* t = std::get_if<Tableau>(&e.bloc)) return t;
  return nullptr;
}

// Shared organisation settings, returned by value so that a test can alter its own copy. The empty
// second level and the padded third one matter: the header expectations count on the first
// vanishing and the second being trimmed.
json structure() {
  return {{"nomOrganisme", "Maternité Espoir"},
          {"niveaux", {"Ministère de la Santé", "", "  Département du Pool "}},
          {"mentionsDroite", "République du Congo\nDevise : FCFA (XAF)"},
          {"villeSignature", "Brazzaville"},
          {"signataireFonction", "La Directrice"},
          {"signataireTitre", "Dr"},
          {"signataireNom", "Mavoungou Alice"}};
}

TEST(GabaritPage, MesuresDeChaqueOrientation) {
  const GabaritPage p = gabaritPage("portrait");
  const GabaritPage l = gabaritPage("landscape");
  // Sizes in points carry decimals and are compared as doubles, whereas the usable widths are
  // whole numbers that positions inside the page can be checked against exactly.
  EXPECT_DOUBLE_EQ(p.largeurPt, 595.28);
  EXPECT_DOUBLE_EQ(l.largeurPt, 841.89);
  EXPECT_EQ(p.largeurUtilePt, 539);
  EXPECT_EQ(l.largeurUtilePt, 786);
  EXPECT_EQ(p.maxColonnes, 6);
  EXPECT_EQ(l.maxColonnes, 9);
  EXPECT_EQ(p.boitesParLigne, 2);
  EXPECT_EQ(l.lignesVierge, 10);
  // Comparing addresses shows that the fallback is the very same template object, not merely one
  // with equal values, so the function must keep returning references to lasting objects.
  EXPECT_EQ(&gabaritPage("paysage"), &gabaritPage("portrait"));  // valeur inconnue : portrait
  // The same template read through the JSON entry point, where the answer sits under the resultat
  // key.
  const json j = natavia::noyau::appel("gabarit_page", {{"orientation", "landscape"}});
  EXPECT_EQ(j["resultat"]["maxChampsVierge"], 8);
  EXPECT_EQ(j["resultat"]["libelleFormat"], "A4 Paysage");
}

TEST(DefinitionPdf, EnTeteTitreEtPiedSelonLeDocument) {
  const DefinitionPdf d = construireDefinitionPdf({{"titre", "Opération caisse"},
                                                   {"sousTitre", "Caisse — Document officiel"},
                                                   {"reference", "QUI-NVA-01"},
                                                   {"dateDocument", "30/11/2026"},
                                                   {"structure", structure()},
                                                   {"orientation", "landscape"}});
  EXPECT_DOUBLE_EQ(d.largeur, 841.89);
  EXPECT_EQ(d.margeBas, 42);
  // The page number and page count stay as literal placeholders in the definition; only the format
  // name has been filled in at this stage.
  EXPECT_EQ(d.pied.modele, "A4 Paysage · Page {n} sur {N}");
  const auto t = textes(d.contenu);
  // Name and levels form a single text with one line each. The empty level leaves no blank line,
  // and the third has lost its surrounding spaces.
  EXPECT_TRUE(contient(t, "Maternité Espoir\nMinistère de la Santé\nDépartement du Pool"));
  // Reference and date are appended after the lines of the configured mentions, in that order and
  // within the same text block.
  EXPECT_TRUE(contient(t, "République du Congo\nDevise : FCFA (XAF)\nRéf. : QUI-NVA-01\nDate : 30/11/2026"));
  // Upper-casing has to cover accented letters as well: the é of the title becomes É.
  EXPECT_TRUE(contient(t, "OPÉRATION CAISSE"));
  EXPECT_TRUE(contient(t, "Caisse — Document officiel"));
  EXPECT_FALSE(contient(t, "Fait à Brazzaville, le 30/11/2026"));  // non signable

  // Bande : 74 % de la largeur utile en bleu, arrondi au point.
  const auto& bande = std::get<Formes>(d.contenu.front().bloc);
  // 74 % of 786 is 581.64, which rounds to 582. The second shape then has to end exactly at 786,
  // so rounding leaves neither a gap nor an overrun at the right edge.
  EXPECT_EQ(bande.formes[0].largeur, 582);
  EXPECT_EQ(bande.formes[1].x + bande.formes[1].largeur, 786);
}

TEST(DefinitionPdf, LogoSeulementQuandIlEstAffiche) {
  json s = structure();
  s["logoDataUrl"] = "data:image/png;base64,AAAA";
  // Counts the blocks in the middle column of the header. It relies on the header being the second
  // block, right after the band, and on that column holding nothing but the logo.
  auto images = [](const DefinitionPdf& d) {
    const auto& c = std::get<Colonnes>(d.contenu[1].bloc);
    return c.colonnes[1].contenu.size();
  };
  // Image data alone is not enough: without the afficherLogo flag the column stays empty.
  EXPECT_EQ(images(construireDefinitionPdf({{"structure", s}})), 0u);
  s["afficherLogo"] = true;
  EXPECT_EQ(images(construireDefinitionPdf({{"structure", s}})), 1u);
}

// Les images de l'en-tête et de la signature dans le PDF, dans l'ordre.
std::vector<std::string> imagesPdf(const DefinitionPdf& d) {
  std::vector<std::string> images;
  // A lambda with a deduced type cannot name itself, so it receives itself as the argument soi in
  // order to recurse. Only the branch with images of a SiImages block is followed, as that is
  // where the images are placed.
  const auto parcourir = [&](const Elements& elements, auto& soi) -> void {
    for (const auto& e : elements) {
      if (const auto* i = std::get_if<Image>(&e.bloc)) images.push_back(i->source);
      if (const auto* c = std::get_if<Colonnes>(&e.bloc))
        for (const auto& col : c->colonnes) soi(col.contenu, soi);
      if (const auto* s = std::get_if<SiImages>(&e.bloc)) soi(s->avec, soi);
    }
  };
  parcourir(d.contenu, parcourir);
  return images;
}

// The same options go through the three builders for each candidate image, and the verdict must
// agree everywhere: either the image appears in all its places or in none.
TEST(TroisRendus, LesMemesVisuelsAuPdfALApercuEtALImpression) {
  const std::string png = "data:image/png;base64,iVBORw0KGgo=";
  struct Cas {
    std::string image;
    bool imprimee;
  };
  // PNG and JPEG data URLs are kept. GIF, SVG and remote addresses are refused, and so is a value
  // with a quote inside its payload, even though its prefix announces a PNG.
  const Cas cas[] = {
      {png, true},
      {"data:image/jpeg;base64,/9j/4AAQ", true},
      {"data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7", false},
      {"data:image/svg+xml;base64,PHN2Zz4=", false},
      {"https://exemple.org/logo.png", false},
      {"data:image/png;base64,AA\" onload=\"x", false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.image);
    json s = structure();
    // The three flags are on in each case, so a missing image can only come from the image value
    // and not from a disabled option.
    for (const char* drapeau : {"afficherLogo", "apposerSignature", "apposerCachet"}) s[drapeau] = true;
    for (const char* donnees : {"logoDataUrl", "signatureDataUrl", "cachetDataUrl"}) s[donnees] = c.image;
    const json options = {{"structure", s}, {"signable", true}, {"dateDocument", "01/12/2026"}};

    const auto pdf = imagesPdf(construireDefinitionPdf(options));
    // An accepted image is expected three times, for logo, signature and stamp, because the three
    // settings share one source. A refused one must leave no image block at all.
    EXPECT_EQ(pdf, c.imprimee ? std::vector<std::string>(3, c.image) : std::vector<std::string>{});
    const json apercu = apercuDocument(options, 0);
    // The three keys are read even for a refused image, so the preview has to keep them present
    // with a value that is not a string. Reading an absent key of a const json object is not
    // allowed by the library.
    for (const json& image :
         {apercu["entete"]["logo"], apercu["signature"]["signature"], apercu["signature"]["cachet"]})
      EXPECT_EQ(image.is_string(), c.imprimee);
    const std::string page = construirePageImpression(options);
    std::size_t vues = 0;
    // Counts the src attributes that carry the source. Each new search starts one character past
    // the last hit, which makes the loop advance and end when nothing more is found.
    for (auto i = page.find("src=\"" + c.image + "\""); i != std::string::npos;
         i = page.find("src=\"" + c.image, i + 1))
      ++vues;
    EXPECT_EQ(vues, c.imprimee ? 3u : 0u);
  }
}

TEST(TroisRendus, LeMemeEnTeteEtLeMemeSignataire) {
  json s = structure();
  s["nomOrganisme"] = "  Maternité Espoir ";
  // Three raw entries give three different outcomes: the first splits at its line breaks into two
  // trimmed levels, the number becomes the text 12, and the blank one disappears. The result is
  // again three levels, but not the same three.
  s["niveaux"] = {"Ministère de la Santé\n\n Direction  ", 12, "  "};
  // Blank lines inside the mentions are dropped, and the trailing carriage return is trimmed along
  // with the spaces.
  s["mentionsDroite"] = "République du Congo\n\n  Devise : FCFA (XAF) \r";
  s["signataireTitre"] = " Dr ";
  s["signataireNom"] = "";
  // A reference made of spaces counts as absent, so no reference line may appear in the header.
  const json options = {{"structure", s}, {"reference", "   "}, {"dateDocument", "01/12/2026"}, {"signable", true}};
  const std::vector<std::string> niveaux = {"Ministère de la Santé", "Direction", "12"};
  const std::vector<std::string> mentions = {"République du Congo", "Devise : FCFA (XAF)", "Date : 01/12/2026"};

  const auto t = textes(construireDefinitionPdf(options).contenu);
  EXPECT_TRUE(contient(t, "Maternité Espoir\nMinistère de la Santé\nDirection\n12"));
  EXPECT_TRUE(contient(t, "République du Congo\nDevise : FCFA (XAF)\nDate : 01/12/2026"));
  // With an empty name the title stands alone, trimmed and without a trailing space.
  EXPECT_TRUE(contient(t, "Dr"));

  const json apercu = apercuDocument(options, 0);
  EXPECT_EQ(apercu["entete"]["nom"], "Maternité Espoir");
  EXPECT_EQ(apercu["entete"]["niveaux"], niveaux);
  json attendues = mentions;
  // The preview lists one mention more than the PDF text, the paper format, so the shared list is
  // extended before comparing.
  attendues.push_back("Format : A4 Portrait");
  EXPECT_EQ(apercu["entete"]["mentions"], attendues);
  EXPECT_EQ(apercu["signature"]["nom"], "Dr");

  const std::string page = construirePageImpression(options);
  EXPECT_NE(page.find("<div class=\"nom\">Maternité Espoir</div>"), std::string::npos);
  // The three divs are searched as one continuous string, which also checks their order and that
  // nothing stands between them.
  EXPECT_NE(page.find("<div class=\"ligne\">République du Congo</div><div class=\"ligne\">Devise : FCFA (XAF)</div>"
                      "<div class=\"ligne\">Date : 01/12/2026</div>"),
            std::string::npos);
  EXPECT_EQ(page.find("Réf."), std::string::npos);
  EXPECT_NE(page.find("<div class=\"nomsig\">Dr</div>"), std::string::npos);
}

TEST(TroisRendus, LeMemeTexteDeChaqueValeur) {
  struct Cas {
    json valeur;
    std::string texte;
  };
  // A double with a whole value loses its decimals, so 12.0 gives 12, while 0.1 + 0.2 keeps the
  // digits needed to read the same double back. Null becomes an empty text rather than the word
  // null.
  const Cas cas[] = {{"45 000 FCFA", "45 000 FCFA"},     {12.0, "12"},   {2.5, "2.5"}, {-18000, "-18000"},
                     {0.1 + 0.2, "0.30000000000000004"}, {true, "true"}, {nullptr, ""}};
  json entetes = json::array(), ligne = json::array(), paires = json::array();
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    entetes.push_back("C" + std::to_string(i));
    ligne.push_back(cas[i].valeur);
  }
  // Each value becomes one column of a single row. Seven columns are one more than the portrait
  // maximum of 6, and the row must still come out with its seven cells.
  const json options = {
      {"entetes", entetes}, {"lignes", {ligne}}, {"pairesFiche", {{{"libelle", "Poids"}, {"valeur", 12.0}}}}};
  // The definition is kept in a variable because the table pointer taken from it is used until the
  // end of the test.
  const DefinitionPdf definition = construireDefinitionPdf(options);
  const Tableau* pdf = tableau(definition);
  ASSERT_NE(pdf, nullptr);
  const json apercu = apercuDocument(options, 0);
  const std::string page = construirePageImpression(options);
  for (std::size_t i = 0; i < std::size(cas); ++i) {
    SCOPED_TRACE(cas[i].valeur.dump());
    EXPECT_EQ(pdf->lignes[0].cellules[i].texte, cas[i].texte);
    EXPECT_EQ(apercu["tableau"]["lignes"][0]["cellules"][i]["texte"], cas[i].texte);
    // For the null value this looks for a cell that closes right after its opening tag, so the
    // empty text is checked in the page too.
    EXPECT_NE(page.find("\">" + cas[i].texte + "</td>"), std::string::npos);
  }
  EXPECT_TRUE(contient(textes(definition.contenu), "12"));
  EXPECT_EQ(apercu["paires"][0]["valeur"], "12");
  EXPECT_NE(page.find("<div class=\"valeur\">12</div>"), std::string::npos);
}

TEST(DefinitionPdf, TableauTaillesMargesEtAlignements) {
  struct Cas {
    const char* orientation;
    int colonnes;
    const char* densite;
    double taille, margeH, margeV;
  };
  // Text size depends on orientation and column count: landscape goes from 8.5 at seven columns to
  // 8 at eight, portrait from 9 at five to 8.2 at six. The unknown density in the last case gets
  // the same vertical margin, 4.8, as the normal one.
  const Cas cas[] = {
      {"landscape", 8, "normal", 8, 5, 4.8},    {"landscape", 7, "compact", 8.5, 3.5, 3},
      {"portrait", 6, "confort", 8.2, 7, 7.2},  {"portrait", 5, "compact", 9, 3.5, 3},
      {"portrait", 2, "inconnue", 9, 4.5, 4.8},
  };
  for (const auto& c : cas) {
    json entetes = json::array();
    for (int i = 0; i < c.colonnes; ++i) entetes.push_back("Col " + std::to_string(i));
    const auto d =
        construireDefinitionPdf({{"orientation", c.orientation}, {"entetes", entetes}, {"densiteTableau", c.densite}});
    const Tableau* t = tableau(d);
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->taille, c.taille) << c.orientation << c.colonnes;
    EXPECT_DOUBLE_EQ(t->margeHorizontale, c.margeH) << c.orientation << c.densite;
    EXPECT_DOUBLE_EQ(t->margeVerticale, c.margeV) << c.densite;
    // Headers alone are enough to produce a table, which then simply has no rows.
    EXPECT_TRUE(t->lignes.empty());
  }

  // The rows are uneven: the first lacks its fourth cell, column alignments stop at three for four
  // columns, and the second entry of the cell alignments is not a list. Each gap must be filled by
  // a fallback instead of failing.
  const auto d = construireDefinitionPdf({
      {"entetes", {"N°", "Montant", "Statut", "Tiers"}},
      {"lignes", {{"1", "45 000 FCFA", "Encaissée"}, {"2", 18000, nullptr, "<b>&\""}}},
      {"ligneTotaux", {"TOTAL (2)", "63 000 FCFA", "", ""}},
      {"alignements", {"center", "right", "center"}},
      {"alignementsEntetes",
       {{{"h", "left"}, {"v", "top"}, {"pad", "compact"}},
        {{"v", "middle"}},
        {{"v", "middle"}, {"pad", "confort"}},
        {{"v", "bottom"}}}},
      {"alignementsCellules", {{{{"h", "left"}}, json::object()}, "pas une liste"}},
  });
  const Tableau* t = tableau(d);
  ASSERT_NE(t, nullptr);
  // En-tête : « top » en compact ajoute 3 pt sous le texte, « middle » en normal rien.
  EXPECT_EQ(t->entete.cellules[0].alignement, Alignement::Gauche);
  EXPECT_DOUBLE_EQ(t->entete.cellules[0].espaceApres, 3);
  EXPECT_DOUBLE_EQ(t->entete.cellules[1].espaceAvant + t->entete.cellules[1].espaceApres, 0);
  // Middle alignment with the wide setting puts 4 points on both sides, so the text stays centred.
  // Bottom alignment, in the next column, pushes the text down with 5 points before it.
  EXPECT_DOUBLE_EQ(t->entete.cellules[2].espaceAvant, 4);
  EXPECT_DOUBLE_EQ(t->entete.cellules[2].espaceApres, 4);
  EXPECT_DOUBLE_EQ(t->entete.cellules[3].espaceAvant, 5);
  // Nothing gives this header a horizontal alignment: its own entry has no h and the column list
  // ends before it, so left is used.
  EXPECT_EQ(t->entete.cellules[3].alignement, Alignement::Gauche);
  EXPECT_TRUE(t->entete.gras);

  // Two data rows plus the totals row, which is appended last and therefore sits at index 2.
  ASSERT_EQ(t->lignes.size(), 3u);
  EXPECT_EQ(t->lignes[0].cellules[0].alignement, Alignement::Gauche);  // la cellule l'emporte
  // The empty object given for this cell sets no h, so the right alignment of the column applies.
  EXPECT_EQ(t->lignes[0].cellules[1].alignement, Alignement::Droite);  // puis la colonne
  EXPECT_EQ(t->lignes[0].cellules[3].alignement, Alignement::Gauche);  // sinon à gauche
  EXPECT_EQ(t->lignes[0].cellules[3].texte, "");                       // ligne courte complétée
  // A raw number is written without digit grouping; only values that arrive as text, such as 45
  // 000 FCFA, keep their spaces.
  EXPECT_EQ(t->lignes[1].cellules[1].texte, "18000");
  EXPECT_EQ(t->lignes[1].cellules[3].texte, "<b>&\"");  // texte brut, jamais interprété
  EXPECT_EQ(t->lignes[0].fond, 0xFFFFFFu);
  EXPECT_EQ(t->lignes[1].fond, 0xF8FAFCu);  // lignes paires zébrées
  EXPECT_TRUE(t->lignes[2].gras);
  EXPECT_EQ(t->lignes[2].fond, 0xE4E7ECu);
  EXPECT_EQ(t->lignes[2].cellules[0].alignement, Alignement::Centre);  // totaux : colonnes seulement
}

TEST(DefinitionPdf, PairesEnRangeesEtPleineLargeur) {
  // The third pair leaves a row half filled just before a full-width one, and the last pair is
  // alone, so both ways of ending an incomplete row are exercised.
  const json paires = {{{"libelle", "N° quittance"}, {"valeur", "QUI-NVA-01"}},
                       {{"libelle", "Montant opération"}, {"valeur", "45 000 FCFA"}, {"estMontant", true}},
                       {{"libelle", "Date"}, {"valeur", "30/11/2026"}},
                       {{"libelle", "Détails"}, {"valeur", "Forfait"}, {"pleineLargeur", true}},
                       {{"libelle", "Statut"}, {"valeur", "Encaissée"}}};
  const auto d = construireDefinitionPdf({{"pairesFiche", paires}});
  std::vector<std::vector<std::size_t>> rangees;
  for (const auto& e : d.contenu) {
    const auto* c = std::get_if<Colonnes>(&e.bloc);
    if (!c || c->colonnes.size() == 3) continue;  // l'en-tête a trois colonnes
    std::vector<std::size_t> rangee;
    // The number of blocks in each column is recorded, so a 0 marks the empty cell that fills up a
    // row.
    for (const auto& col : c->colonnes) rangee.push_back(col.contenu.size());
    // Une rangée de cases reste entière ; une case pleine largeur (observation) peut continuer page suivante.
    EXPECT_EQ(e.insecable, rangee.size() > 1);
    rangees.push_back(rangee);
  }
  // Portrait : 2 par rangée ; la pleine largeur ferme la rangée entamée, complétée d'une case vide.
  const std::vector<std::vector<std::size_t>> attendu = {{1, 1}, {1, 0}, {1}, {1, 0}};
  EXPECT_EQ(rangees, attendu);
  const auto t = textes(d.contenu);
  // Labels are upper-cased, accents included, while the value keeps its own case.
  EXPECT_TRUE(contient(t, "MONTANT OPÉRATION"));
  EXPECT_TRUE(contient(t, "45 000 FCFA"));
}

TEST(DefinitionPdf, SommeEnLettresEtSignature) {
  json s = structure();
  // Blank city, function and title each trigger their own fallback: a line of underscores, the
  // words Le Responsable, and the name without any title before it.
  s["villeSignature"] = "  ";
  s["signataireFonction"] = "";
  s["signataireTitre"] = "";
  const auto d = construireDefinitionPdf({{"structure", s},
                                          {"dateDocument", "01/12/2026"},
                                          {"mentionSommeEnLettres", "Quarante-cinq mille francs CFA"},
                                          {"signable", true}});
  const auto t = textes(d.contenu);
  // The amount in words is wrapped in a fixed sentence that also supplies the final full stop.
  EXPECT_TRUE(contient(t, "Arrêté le présent document à la somme de : Quarante-cinq mille francs CFA."));
  EXPECT_TRUE(contient(t, "Fait à ________, le 01/12/2026"));
  EXPECT_TRUE(contient(t, "Le Responsable"));
  EXPECT_TRUE(contient(t, "Signature et cachet"));
  EXPECT_TRUE(contient(t, "Mavoungou Alice"));
  // The signature is the last block and may not be split across two pages.
  EXPECT_TRUE(d.contenu.back().insecable);

  // Images apposées : le bandeau vierge ne reste qu'en repli si aucune n'est lisible.
  s["apposerCachet"] = true;
  s["cachetDataUrl"] = "data:image/png;base64,AAAA";
  // Kept as a named object because the references and the pointer taken below lead into it.
  const auto avecCachet = construireDefinitionPdf({{"structure", s}, {"signable", true}});
  const auto& colonnes = std::get<Colonnes>(avecCachet.contenu.back().bloc);
  const auto& pile = colonnes.colonnes[1].contenu;
  // The third block of the right-hand column holds the choice between images and blank area.
  // Adding a block above it in the builder shifts this index, and the assertion after it stops the
  // test before a null pointer is used.
  const auto* choix = std::get_if<SiImages>(&pile[2].bloc);
  ASSERT_NE(choix, nullptr);
  // The caption for imported images is used even when the stamp is the only image supplied.
  EXPECT_TRUE(contient(textes(choix->avec), "Signature importée"));
  EXPECT_TRUE(contient(textes(choix->sans), "Signature et cachet"));
}

TEST(DefinitionPdf, OptionsMalFormeesDonnentUnDocumentSansLesBlocsAbsents) {
  // Wrong types are treated as absent instead of raising an error: a string for the structure or
  // the headers, scalars among the pairs, a number for the paragraphs. The string oui does not
  // count as a true signable, so no signature block appears.
  for (const json& options : {json::object(), json{{"structure", "texte"}, {"entetes", "pas une liste"}},
                              json{{"pairesFiche", {1, "x", nullptr}}, {"sections", {{{"paragraphes", 3}}}}},
                              json{{"titre", 12}, {"signable", "oui"}, {"mentionSommeEnLettres", "   "}}}) {
    const auto d = construireDefinitionPdf(options);
    EXPECT_EQ(tableau(d), nullptr) << options;
    EXPECT_FALSE(contient(textes(d.contenu), "Signature et cachet")) << options;
  }
  // Tolerance stops at the top level: inner options of the wrong type are ignored, but options
  // that are not an object are refused with a message.
  const json refus = natavia::noyau::appel("definition_pdf", {{"options", 3}});
  EXPECT_EQ(refus["erreur"], "Le document doit être un objet (options).");
  const json ok = natavia::noyau::appel("definition_pdf", {{"options", {{"titre", "Registre"}}}});
  EXPECT_EQ(ok["resultat"]["pied"]["modele"], "A4 Portrait · Page {n} sur {N}");
  // In JSON, the genre key tells which kind of block an element is; the first one is the band, as
  // in the C++ definition.
  EXPECT_EQ(ok["resultat"]["contenu"][0]["genre"], "formes");
}

TEST(DefinitionPdf, SectionsEncadreesOuLibres) {
  // Only the first section asks for a frame, so the two sections cover both ways of laying one
  // out.
  const auto d = construireDefinitionPdf(
      {{"sections",
        {{{"titre", "Consignes"}, {"encadre", "juridique"}, {"paragraphes", {"Lire."}}, {"points", {"Un", "Deux"}}},
         {{"titre", "Annexe"}, {"paragraphes", {"Libre."}}}}}});
  int cadres = 0;
  for (const auto& e : d.contenu)
    if (const auto* c = std::get_if<Cadre>(&e.bloc)) {
      ++cadres;
      EXPECT_EQ(c->couleurTrait, 0xE8A808u);
      EXPECT_EQ(c->fond, 0xFFFBEBu);
    }
  // The colour checks run only when a frame is met, so without this count a document with no frame
  // at all would pass.
  EXPECT_EQ(cadres, 1);
  const auto t = textes(d.contenu);
  // The bullet is part of the text, and this line is found because flattening also enters frames.
  EXPECT_TRUE(contient(t, "• Deux"));
  EXPECT_TRUE(contient(t, "Libre."));
}

}  // namespace
