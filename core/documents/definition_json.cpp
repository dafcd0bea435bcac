// Forme JSON de la description des pages, rendue par l'opération definition_pdf.
#include <cstdio>

#include "core/documents/definition_pdf.h"

namespace natavia::documents {

namespace {

using nlohmann::json;

// The mask drops everything above 24 bits, so six digits are always written: '#', the digits and
// the final null fill the 8 bytes exactly. 0xE8A808 gives "#E8A808".
std::string couleur(Couleur c) {
  char texte[8];
  std::snprintf(texte, sizeof texte, "#%06X", static_cast<unsigned>(c & 0xFFFFFFu));
  return texte;
}

const char* face(Face f) {
  switch (f) {
    case Face::Normale: return "normale";
    case Face::Grasse: return "grasse";
    case Face::Italique: return "italique";
    case Face::GrasseItalique: return "grasseItalique";
  }
  // Reached when the value matches no enumerator, for example after a cast; without it the
  // function would end with no result.
  return "normale";
}

// These are the words alignementDe reads from the options; left is what remains when the value is
// neither centred nor right.
const char* alignement(Alignement a) {
  return a == Alignement::Centre ? "center" : a == Alignement::Droite ? "right" : "left";
}

// Declared ahead because the recursion is mutual: VersJson calls it for nested content, and it
// calls VersJson for each block.
json elements(const Elements& liste);

json ligne(const LigneTableau& l) {
  json cellules = json::array();
  for (const auto& c : l.cellules)
    cellules.push_back({{"texte", c.texte},
                        {"alignement", alignement(c.alignement)},
                        {"espaceAvant", c.espaceAvant},
                        {"espaceApres", c.espaceApres}});
  return {
      {"cellules", cellules}, {"fond", couleur(l.fond)}, {"couleurTexte", couleur(l.couleurTexte)}, {"gras", l.gras}};
}

json trait(const TraitTableau& t) { return {{"epaisseur", t.epaisseur}, {"couleur", couleur(t.couleur)}}; }

// Visitor with one overload per alternative of Element::bloc: a new block type added to the
// variant stops std::visit from compiling until it has its overload here. The key genre tells the
// reader which fields follow.
struct VersJson {
  json operator()(const Texte& t) const {
    json fragments = json::array();
    for (const auto& f : t.fragments)
      fragments.push_back(
          {{"texte", f.texte}, {"face", face(f.face)}, {"taille", f.taille}, {"couleur", couleur(f.couleur)}});
    return {{"genre", "texte"},
            {"fragments", fragments},
            {"alignement", alignement(t.alignement)},
            {"interligne", t.interligne},
            {"retrait", t.retrait}};
  }
  json operator()(const Image& i) const {
    return {{"genre", "image"}, {"source", i.source}, {"largeur", i.largeur}, {"hauteur", i.hauteur}};
  }
  json operator()(const Formes& f) const {
    json formes = json::array();
    // For a line, largeur and hauteur are offsets to the end point, so a hauteur of 0 means a
    // horizontal line, not an empty shape.
    for (const auto& forme : f.formes)
      formes.push_back({{"trait", forme.trait},
                        {"x", forme.x},
                        {"y", forme.y},
                        {"largeur", forme.largeur},
                        {"hauteur", forme.hauteur},
                        {"epaisseur", forme.epaisseur},
                        {"couleur", couleur(forme.couleur)}});
    json textes = json::array();
    for (const auto& t : f.textes)
      textes.push_back({{"texte", t.texte},
                        {"x", t.x},
                        {"y", t.y},
                        {"alignement", alignement(t.alignement)},
                        {"face", face(t.face)},
                        {"taille", t.taille},
                        {"couleur", couleur(t.couleur)}});
    return {{"genre", "formes"}, {"hauteur", f.hauteur}, {"formes", formes}, {"textes", textes}};
  }
  json operator()(const Colonnes& c) const {
    json colonnes = json::array();
    // A largeur of 0 is written as is: it marks a flexible column, and the remaining width is not
    // shared out here.
    for (const auto& col : c.colonnes)
      colonnes.push_back({{"largeur", col.largeur}, {"contenu", elements(col.contenu)}});
    return {{"genre", "colonnes"}, {"colonnes", colonnes}, {"ecart", c.ecart}, {"hauteurEgale", c.hauteurEgale}};
  }
  json operator()(const Cadre& c) const {
    // A braced list becomes a JSON object only when all its items are pairs starting with a
    // string. The trait list is therefore an object, while the margins form an array, in the order
    // left, top, right, bottom.
    return {{"genre", "cadre"},
            {"contenu", elements(c.contenu)},
            {"fond", couleur(c.fond)},
            {"trait", {{"epaisseur", c.epaisseurTrait}, {"couleur", couleur(c.couleurTrait)}}},
            {"marges", {c.margeGauche, c.margeHaut, c.margeDroite, c.margeBas}}};
  }
  json operator()(const SiImages& s) const {
    // Both branches are written, since whether an image can be read is not tested here.
    return {{"genre", "siImages"}, {"avec", elements(s.avec)}, {"sans", elements(s.sans)}};
  }
  json operator()(const Tableau& t) const {
    json lignes = json::array();
    for (const auto& l : t.lignes) lignes.push_back(ligne(l));
    return {{"genre", "tableau"},
            {"entete", ligne(t.entete)},
            {"largeurs", t.largeurs},
            {"lignes", lignes},
            {"taille", t.taille},
            {"marges", {t.margeHorizontale, t.margeVerticale}},
            {"traits",
             {{"bordure", trait(t.bordure)},
              {"sousEntete", trait(t.sousEntete)},
              {"interieur", trait(t.interieur)},
              {"bordureLaterale", trait(t.bordureLaterale)},
              {"verticalInterieur", trait(t.verticalInterieur)}}}};
  }
};

json elements(const Elements& liste) {
  json sortie = json::array();
  for (const auto& e : liste) {
    // The spacing keys are added after the visit because they belong to the Element, not to its
    // block.
    json j = std::visit(VersJson{}, e.bloc);
    j["avant"] = e.avant;
    j["apres"] = e.apres;
    j["insecable"] = e.insecable;
    sortie.push_back(std::move(j));
  }
  return sortie;
}

}  // namespace

// Margins follow the same order as in a frame. The footer model keeps its {n} and {N} marks, as no
// page is numbered here.
json definitionEnJson(const DefinitionPdf& d) {
  return {{"page",
           {{"largeur", d.largeur},
            {"hauteur", d.hauteur},
            {"marges", {d.margeGauche, d.margeHaut, d.margeDroite, d.margeBas}}}},
          {"titre", d.titre},
          {"contenu", elements(d.contenu)},
          {"pied",
           {{"modele", d.pied.modele},
            {"gauche", d.pied.gauche},
            {"taille", d.pied.taille},
            {"couleur", couleur(d.pied.couleur)},
            {"retrait", d.pied.retrait},
            {"hauteurBande", d.pied.hauteurBande},
            {"depuisBord", d.pied.depuisBord}}}};
}

}  // namespace natavia::documents
