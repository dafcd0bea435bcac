/*
 * Turns the data of a certificate or diploma into four outputs: document options, a fixed PDF
 * layout, a standalone print page and a preview block. optionsTitre stores the title object inside
 * the options, and the other three read it back through titreDesOptions, so they work on the same
 * normalised Titre. Wording comes from shared helpers such as intitule, attestation and faitA,
 * which keeps the outputs consistent. Issuer texts and images come from product constants, not
 * from the JSON received.
 */
#include "core/documents/titre_officiel.h"

#include <cmath>
#include <cstdio>

#include "core/csv/base64.h"
#include "core/documents/briques_pdf.h"
#include "core/documents/page_impression.h"
#include "core/lecture/membres.h"
#include "core/produit/constantes.h"
#include "core/produit/images_emetteur.h"

namespace natavia::documents {

namespace {

using lecture::texteDe;
using nlohmann::json;

// The side margins are also built into the fixed content widths of definitionTitrePdf, and the
// bottom margin into its footer height, so changing one means checking those values.
constexpr double kMargeGauche = 36, kMargeHaut = 32, kMargeDroite = 36, kMargeBas = 40;

// Title data once normalised: note is already text, and orientation holds either "landscape" or
// "portrait".
struct Titre {
  bool diplome = false;
  std::string apprenant, moduleNom, note, dateReussite, dateDelivrance, reference, orientation;
};

// Gives the mark as display text: the integer 15 gives "15", 15.5 gives "15.5" and 16.0 gives
// "16", since %g drops trailing zeros. A string passes through unchanged, which lets a mark
// already converted by optionsTitre be read again. Null, a missing mark or another type gives "0".
std::string texteNote(const json& note) {
  if (note.is_number_integer()) return std::to_string(note.get<long long>());
  if (!note.is_number()) return note.is_string() ? note.get<std::string>() : std::string("0");
  char texte[32];
  std::snprintf(texte, sizeof texte, "%g", note.get<double>());
  return texte;
}

// Images de l'éditeur en data URL, écrites une fois : jamais celles d'un appelant.
struct ImagesEmetteur {
  std::string logo, signature, cachet;
};

const ImagesEmetteur& imagesEmetteur() {
  // The local static is encoded on the first call and then reused; C++ makes that initialisation
  // thread-safe, and the returned reference stays valid until the program ends.
  static const ImagesEmetteur images = [] {
    auto url = [](std::string_view png) { return "data:image/png;base64," + csv::versBase64(png); };
    return ImagesEmetteur{url(produit::logoEmetteurPng()), url(produit::signatureEmetteurPng()),
                          url(produit::cachetEmetteurPng())};
  }();
  return images;
}

Titre lireTitre(const json& titre) {
  Titre t;
  // Only the exact text "diplome" selects the diploma; another value, or none, gives a module
  // certificate.
  t.diplome = texteDe(titre, "typeTitre") == "diplome";
  t.apprenant = texteDe(titre, "apprenant");
  t.moduleNom = texteDe(titre, "moduleNom");
  t.note = texteNote(lecture::membre(titre, "note"));
  t.dateReussite = texteDe(titre, "dateReussite");
  t.dateDelivrance = texteDe(titre, "dateDelivrance");
  t.reference = texteDe(titre, "reference");
  t.orientation = texteDe(titre, "orientation") == "landscape" ? "landscape" : "portrait";
  return t;
}

Titre titreDesOptions(const json& options) {
  // The orientation of the enclosing options replaces the one kept in the title object, so a
  // choice made after optionsTitre takes effect. With "portrait" inside and "landscape" outside,
  // the result is "landscape".
  Titre t = lireTitre(lecture::membre(options, "modeOfficielOrvane"));
  t.orientation = texteDe(options, "orientation") == "landscape" ? "landscape" : "portrait";
  return t;
}

std::string intitule(const Titre& t) {
  return t.diplome ? "DIPLÔME OFFICIEL ORVANE DE FIN DE FORMATION" : "CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE";
}

std::string produitVersion() { return std::string(produit::kNomAffiche) + " (v" + produit::kVersion + ")"; }

// Attestation du PDF ; la page d'impression l'arrête à la note, l'aperçu en montre une plus courte.
enum class Support { Pdf, Impression, Apercu };

// Builds the certifying sentence for one output. The preview has its own short wording and returns
// first. For a diploma, the PDF and the print page share one sentence without a mark; for a
// module, they differ only in the ending, where the PDF adds the required threshold.
std::string attestation(const Titre& t, Support support) {
  const std::string debut = std::string(produit::kEmetteurNom) + " certifie que " + t.apprenant;
  if (support == Support::Apercu)
    return t.diplome ? debut + " a réussi l'intégralité des 5 modules de formation officielle à l'utilisation de " +
                           produit::kNomAffiche + "."
                     : debut + " a réussi le module « " + t.moduleNom + " » de " + produit::kNomAffiche +
                           " avec la note vérifiée de " + t.note + "/20.";
  if (t.diplome)
    return debut +
           " a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle à l'utilisation "
           "de l'application métier " +
           produitVersion() + ".";
  // With a mark of "16", the PDF ends in "16/20 (seuil requis : 14/20)." and the print page in
  // "16/20.". The threshold is plain text here: nothing compares the mark with it.
  return debut + " a réussi avec succès le module « " + t.moduleNom +
         " » de la formation officielle à l'utilisation de " + produit::kNomAffiche + ", avec la note vérifiée de " +
         t.note + "/20" + (support == Support::Pdf ? " (seuil requis : 14/20)." : ".");
}

std::string faitA(const Titre& t) {
  return std::string("Fait à ") + produit::kEmetteurVille + ", le " + t.dateDelivrance;
}
std::string pour() { return std::string("POUR ") + produit::kEmetteurNom; }
std::string whatsappOfficiel() { return std::string("WhatsApp officiel : ") + produit::kNumeroSupport; }

// ---- PDF ---------------------------------------------------------------------------------

Element retraitDesDeuxCotes(Elements contenu, double retrait, double apres) {
  // Indents the content by placing it between two empty columns of the same width, so the inset is
  // equal on both sides.
  Colonnes c;
  c.colonnes.push_back({retrait, {}});
  c.colonnes.push_back({0, std::move(contenu)});
  c.colonnes.push_back({retrait, {}});
  return element(std::move(c), 0, apres);
}

Element enteteTitre(const Titre& t) {
  Elements gauche;
  gauche.push_back(paragraphe(produit::kEmetteurNom, Face::Grasse, 16, kBleu, Alignement::Gauche));
  gauche.push_back(paragraphe(produit::kEmetteurSlogan, Face::Italique, 8.5, kGris475, Alignement::Gauche));
  gauche.push_back(paragraphe(whatsappOfficiel(), Face::Normale, 8.5, kGris334, Alignement::Gauche, 3));
  Elements milieu;
  milieu.push_back(element(Image{imagesEmetteur().logo, 120, 60}));
  Elements droite;
  droite.push_back(paragraphe("Réf. : " + t.reference, Face::Grasse, 9, kTexte, Alignement::Droite));
  droite.push_back(paragraphe("Réussite : " + t.dateReussite, Face::Normale, 8.5, kGris334, Alignement::Droite));
  droite.push_back(paragraphe("Délivré le : " + t.dateDelivrance, Face::Normale, 8.5, kGris334, Alignement::Droite));
  // The two outer columns are given the same width value, which keeps the logo column in the
  // middle whatever the length of the texts.
  Colonnes c;
  c.colonnes.push_back({0, std::move(gauche)});
  c.colonnes.push_back({130, std::move(milieu)});
  c.colonnes.push_back({0, std::move(droite)});
  return element(std::move(c), 0, 12);
}

Element doubleFiletTitre(double largeur) {
  Formes f;
  // The height follows from the two rules: the first, 1.8 thick and centred at 0.9, covers 0 to
  // 1.8; the second, 0.9 thick and centred at 3.9, ends at 3.9 + 0.45 = 4.35. Changing a thickness
  // or a position means recomputing it.
  f.hauteur = 4.35;
  f.formes.push_back({true, 0, 0.9, largeur, 0, 1.8, kBleu});
  f.formes.push_back({true, 0, 3.9, largeur, 0, 0.9, kOr});
  return element(std::move(f), 0, 20);
}

Element cellule(const std::string& texte, bool entete) {
  Cadre cadre;
  // A label cell differs from a value cell only in its tinted background and bold face; borders
  // and padding are the same, so the two halves of a row match.
  cadre.fond = entete ? kFondClair : 0xFFFFFF;
  cadre.couleurTrait = kTraitInterieur;
  cadre.epaisseurTrait = 0.75;
  cadre.margeGauche = cadre.margeDroite = 8;
  cadre.margeHaut = cadre.margeBas = 6;
  cadre.contenu.push_back(paragraphe(texte, entete ? Face::Grasse : Face::Normale, 10, kTexte, Alignement::Gauche));
  return element(std::move(cadre));
}

Elements tableauDetails(const Titre& t) {
  // Three label and value pairs, where only the second depends on the title type: a diploma names
  // the whole course, a certificate gives the module and its mark.
  const std::vector<std::pair<std::string, std::string>> lignes = {
      {"Application métier", produitVersion()},
      t.diplome ? std::pair<std::string, std::string>{"Parcours validé", "Intégralité des 5 modules métier"}
                : std::pair<std::string, std::string>{"Module validé", t.moduleNom + " — Note " + t.note + "/20"},
      {"Date de réussite / Date de délivrance", t.dateReussite + " / " + t.dateDelivrance}};
  Elements rangees;
  for (const auto& [libelle, valeur] : lignes) {
    Colonnes c;
    // Each row is its own pair of columns, so equal height is requested row by row; a long module
    // name that wraps would otherwise leave the label cell shorter than its neighbour.
    c.hauteurEgale = true;
    c.colonnes.push_back({0, {cellule(libelle, true)}});
    c.colonnes.push_back({0, {cellule(valeur, false)}});
    rangees.push_back(element(std::move(c)));
  }
  return rangees;
}

Element signatureTitre(const Titre& t) {
  Elements pile;
  pile.push_back(paragraphe(faitA(t), Face::Normale, 9, kGris475, Alignement::Centre));
  pile.push_back(paragraphe(pour(), Face::Grasse, 8.5, kBleu, Alignement::Centre));
  pile.push_back(paragraphe(produit::kSignataireTitre, Face::Grasse, 12, kTexte, Alignement::Centre, 0, 8));
  // The empty columns at both ends centre the signature and stamp within the block.
  Colonnes images;
  images.ecart = 10;
  images.colonnes.push_back({});
  images.colonnes.push_back({118, {element(Image{imagesEmetteur().signature, 118, 76})}});
  images.colonnes.push_back({94, {element(Image{imagesEmetteur().cachet, 94, 94})}});
  images.colonnes.push_back({});
  pile.push_back(element(std::move(images)));
  Formes filet;
  filet.hauteur = 8;
  // The rule starts at 20 and is 230 long, so it stops at 250 and leaves 20 on each side of the
  // 270 wide block set below.
  filet.formes.push_back({true, 20, 4, 230, 0, 1.2, kOr});
  pile.push_back(element(std::move(filet)));
  pile.push_back(paragraphe(produit::kSignataireNom, Face::Grasse, 11.5, kBleu, Alignement::Centre));
  Colonnes c;
  // The empty first column pushes the signature block to the right of the page.
  c.colonnes.push_back({});
  c.colonnes.push_back({270, std::move(pile)});
  return element(std::move(c), 0, 0, true);
}

// ---- Page d'impression ---------------------------------------------------------------------

std::string img(const std::string& source, const std::string& style) {
  // The source is escaped for the attribute, but style is inserted as it stands, so callers must
  // pass fixed CSS text without double quotes.
  return "<img src=\"" + echapperHtml(source) + "\" alt=\"\" style=\"" + style + "\">";
}

}  // namespace

// The presence of a nested object is the whole test; its content is not checked, and an empty
// object counts as an official title.
bool estTitreOfficiel(const json& options) { return lecture::membre(options, "modeOfficielOrvane").is_object(); }

json optionsTitre(const json& titre) {
  Titre t = lireTitre(titre);
  // Starts from a copy of the received object, so its other fields are kept; anything that is not
  // an object becomes an empty one, and the result still passes estTitreOfficiel.
  json mode = titre.is_object() ? titre : json::object();
  mode["enonce"] = attestation(t, Support::Apercu);
  // Stores the mark as text, so later reads take the string branch of texteNote and show the same
  // mark as the sentence above.
  mode["note"] = t.note;
  return {{"titre", intitule(t)}, {"reference", t.reference},     {"dateDocument", t.dateDelivrance},
          {"signable", true},     {"orientation", t.orientation}, {"modeOfficielOrvane", std::move(mode)}};
}

DefinitionPdf definitionTitrePdf(const json& options) {
  const Titre t = titreDesOptions(options);
  const bool paysage = t.orientation == "landscape";
  DefinitionPdf d;
  // A4 in points, with the two sides swapped for landscape.
  d.largeur = paysage ? 841.89 : 595.28;
  d.hauteur = paysage ? 595.28 : 841.89;
  d.margeGauche = kMargeGauche;
  d.margeHaut = kMargeHaut;
  d.margeDroite = kMargeDroite;
  d.margeBas = kMargeBas;
  d.titre = intitule(t);
  // Page width less both side margins, rounded: 841.89 - 72 = 769.89 gives 770, and 595.28 - 72 =
  // 523.28 gives 523. The top band and the double rule both use it, so they line up.
  const double largeur = paysage ? 770 : 523;

  d.contenu.push_back(bande(largeur, 8, 14));
  d.contenu.push_back(enteteTitre(t));
  d.contenu.push_back(doubleFiletTitre(largeur));
  d.contenu.push_back(paragraphe(intitule(t), Face::Grasse, 17, kBleu, Alignement::Centre, 0, 10));
  d.contenu.push_back(paragraphe("Décerné à", Face::Normale, 11, kGris5A6, Alignement::Centre, 0, 4));
  d.contenu.push_back(paragraphe(t.apprenant, Face::Grasse, 20, kTexte, Alignement::Centre, 0, 14));
  Element texte = paragraphe(attestation(t, Support::Pdf), Face::Normale, 11.5, kTexte, Alignement::Centre);
  // Line spacing is set on the block after it is built; std::get throws if paragraphe ever returns
  // something other than a Texte. This must come before the element is moved into the indented
  // block.
  std::get<Texte>(texte.bloc).interligne = 1.5;
  d.contenu.push_back(retraitDesDeuxCotes({std::move(texte)}, 20, 18));
  d.contenu.push_back(retraitDesDeuxCotes(tableauDetails(t), 20, 20));
  d.contenu.push_back(signatureTitre(t));

  // {n} and {N} are left as literal placeholders for the page number and page count, which are not
  // known at this point.
  d.pied.modele = "Réf. " + t.reference + " · Page {n} sur {N}";
  d.pied.gauche =
      std::string(produit::kEmetteurNom) + " — " + produit::kEmetteurSlogan + " · " + produit::kNumeroSupport;
  d.pied.retrait = 36;
  d.pied.depuisBord = 14;
  // What remains of the bottom margin: 40 - 8 - 14 = 18. A smaller kMargeBas shrinks the footer
  // band by the same amount.
  d.pied.hauteurBande = kMargeBas - 8 - 14;
  return d;
}

// Assembles the page as one string with inline CSS and data URL images, so it needs no other
// resource to print. Title data and issuer texts go through echapperHtml as they are inserted; a
// new field must do the same.
std::string pageImpressionTitre(const json& options) {
  const Titre t = titreDesOptions(options);
  // Escaped once here and used in both the title tag and the heading; escaping it again would show
  // entities as text.
  const std::string titre = echapperHtml(intitule(t));
  const std::string format = t.orientation == "landscape" ? "A4 landscape" : "A4 portrait";
  std::string page;
  page += "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"utf-8\"><title>" + titre + "</title><style>";
  page += "@page{size:" + format + ";margin:12mm}";
  // Browsers may drop backgrounds when printing. The coloured band and the gold rule are made only
  // of backgrounds, so they could vanish without this.
  page += "*{-webkit-print-color-adjust:exact;print-color-adjust:exact;box-sizing:border-box}";
  page += "body{margin:0;font-family:Inter,Arial,sans-serif;color:#111318}";
  page += ".bande{height:6px;background:linear-gradient(90deg,#1D3F91 0 74%,#E8A808 74% 100%)}";
  page +=
      ".entete{display:grid;grid-template-columns:1fr auto 1fr;gap:14px;align-items:center;"
      "padding:10px 0;border-bottom:2px solid #1D3F91}";
  page +=
      ".emetteur{font-size:16px;font-weight:800;color:#1D3F91}.slogan{font-size:11px;font-style:italic;"
      "color:#475569}.support{font-size:11px}.ref{text-align:right;font-size:11.5px}";
  page += ".titre{font-size:18px;color:#1D3F91;text-align:center;margin:22px 0 10px}";
  page += ".apprenant{font-size:20px;font-weight:800;text-align:center;margin:8px 0}";
  page += ".attestation{font-size:13px;line-height:1.55;max-width:620px;margin:10px auto;text-align:center}";
  page +=
      ".signature{width:300px;margin:24px 0 0 auto;border:1px solid #CBD5E1;border-radius:8px;padding:10px;"
      "text-align:center;font-size:11px}.signature .pour{font-weight:800;color:#1D3F91}";
  page += ".signature .qualite{font-weight:800;font-size:13px}.filet{height:1.2px;background:#E8A808;margin:8px 20px}";
  page += ".signature .nom{font-weight:800;color:#1D3F91}</style></head><body>";
  page += "<div class=\"bande\"></div><div class=\"entete\"><div><div class=\"emetteur\">" +
          echapperHtml(produit::kEmetteurNom) + "</div><div class=\"slogan\">" +
          echapperHtml(produit::kEmetteurSlogan) + "</div><div class=\"support\">" + echapperHtml(whatsappOfficiel()) +
          "</div></div><div>" + img(imagesEmetteur().logo, "height:52px") +
          "</div><div class=\"ref\"><div><b>Réf. :</b> " + echapperHtml(t.reference) +
          "</div><div>Réussite : " + echapperHtml(t.dateReussite) +
          "</div><div>Délivré le : " + echapperHtml(t.dateDelivrance) + "</div></div></div>";
  page += "<h1 class=\"titre\">" + titre + "</h1><div class=\"apprenant\">" + echapperHtml(t.apprenant) + "</div>";
  // The sentence is escaped as a whole after assembly, which covers the learner and module names
  // inside it.
  page += "<p class=\"attestation\">" + echapperHtml(attestation(t, Support::Impression)) + "</p>";
  page += "<div class=\"signature\"><div>" + echapperHtml(faitA(t)) + "</div><div class=\"pour\">" +
          echapperHtml(pour()) + "</div><div class=\"qualite\">" + echapperHtml(produit::kSignataireTitre) +
          "</div><div>" + img(imagesEmetteur().signature, "height:68px") +
          img(imagesEmetteur().cachet, "width:82px;height:82px") +
          "</div><div class=\"filet\"></div><div class=\"nom\">" + echapperHtml(produit::kSignataireNom) +
          "</div></div></body></html>";
  return page;
}

// Returns the texts without HTML entities, unlike the print page. The sentence is rebuilt from the
// title data instead of being read from the stored enonce, so the two agree only while the data is
// unchanged.
json apercuTitre(const json& options) {
  const Titre t = titreDesOptions(options);
  return {{"emetteur",
           {{"nom", produit::kEmetteurNom},
            {"slogan", produit::kEmetteurSlogan},
            {"support", produit::kNumeroSupport},
            {"logo", imagesEmetteur().logo}}},
          {"reference", t.reference},
          {"dateReussite", t.dateReussite},
          {"dateDelivrance", t.dateDelivrance},
          {"apprenant", t.apprenant},
          {"enonce", attestation(t, Support::Apercu)},
          {"signature",
           {{"faitA", faitA(t)},
            {"pour", pour()},
            {"qualite", produit::kSignataireTitre},
            {"nom", produit::kSignataireNom},
            {"image", imagesEmetteur().signature},
            {"cachet", imagesEmetteur().cachet}}},
          {"piedGauche", std::string(produit::kEmetteurNom) + " — " + produit::kEmetteurSlogan}};
}

std::string nomFichierTitre(const std::string& typeTitre, const std::string& reference) {
  // Uses the same "diplome" test as lireTitre, so the file name and the printed heading agree on
  // the type.
  return std::string(typeTitre == "diplome" ? "Diplome" : "Certificat") + "-" + produit::kEmetteurNom + "-" +
         reference + ".pdf";
}

}  // namespace natavia::documents
