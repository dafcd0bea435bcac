/*
 * Turns the loosely typed JSON options of a document into plain values that are ready to lay out.
 * Small private helpers test a text against a closed list, index arrays without going out of range
 * and split texts into trimmed lines; the public functions combine them into cell styles, the
 * header block and the signature block. The header and the signature each read the organisation's
 * identity again through the same merge over its defaults. No state is kept between calls apart
 * from two constant fallback values.
 */
#include "core/documents/lecture_options.h"

#include <algorithm>

#include "core/formulaire/nombres.h"
#include "core/lecture/membres.h"
#include "core/structure/structure.h"
#include "core/structure/visuels.h"
#include "core/texte/casse.h"

namespace natavia::documents {

namespace {

using json = nlohmann::json;
using formulaire::valeurEnTexte;
using lecture::membre;
using lecture::texteDe;

bool estUneDe(const std::string& valeur, std::initializer_list<const char*> permises) {
  for (const char* p : permises)
    if (valeur == p) return true;
  return false;
}

// Membres valides d'une entrée d'alignement, posés sur le style.
void appliquer(StyleCellule& style, const json& entree, bool avecH) {
  if (!entree.is_object()) return;
  const std::string h = texteDe(entree, "h");
  const std::string v = texteDe(entree, "v");
  const std::string pad = texteDe(entree, "pad");
  if (avecH && estUneDe(h, {"left", "center", "right"})) style.h = h;
  if (estUneDe(v, {"top", "middle", "bottom"})) style.v = v;
  if (estUneDe(pad, {"compact", "normal", "confort"})) style.pad = pad;
}

// Gives null for a non-array or an index past the end, so calls can be nested: a missing row
// yields null, and a column looked up in null yields null again. The static fallback keeps the
// returned reference valid.
const json& element(const json& liste, std::size_t i) {
  static const json absent = nullptr;
  return liste.is_array() && i < liste.size() ? liste[i] : absent;
}

json structureDe(const json& options) { return structure::fusionnerStructure(membre(options, "structure")); }

// Lignes d'un texte ou d'une liste de textes, rognées, les vides écartées.
std::vector<std::string> lignesNonVides(const json& valeur) {
  std::vector<std::string> lignes;
  auto ajouter = [&](const std::string& contenu) {
    std::size_t debut = 0;
    while (debut <= contenu.size()) {
      // With no newline left, find returns npos and min brings it back to the text size. For
      // "a\n\nb" the pieces are "a", an empty one that is dropped, then "b"; debut becomes 5, past
      // the size of 4, and the loop ends.
      const std::size_t fin = std::min(contenu.find('\n', debut), contenu.size());
      std::string ligne = texte::rogner(std::string_view(contenu).substr(debut, fin - debut));
      if (!ligne.empty()) lignes.push_back(std::move(ligne));
      debut = fin + 1;
    }
  };
  if (valeur.is_array()) {
    for (const auto& v : valeur) ajouter(valeurEnTexte(v));
  } else {
    ajouter(valeurEnTexte(valeur));
  }
  return lignes;
}

}  // namespace

// The result refers into objet, or to a static empty array, so objet must outlive it.
const json& listeMembre(const json& objet, const char* cle) {
  static const json vide = json::array();
  if (!objet.is_object()) return vide;
  const auto trouve = objet.find(cle);
  return trouve != objet.end() && trouve->is_array() ? *trouve : vide;
}

std::string orientationDe(const json& options) {
  return texteDe(options, "orientation") == "landscape" ? "landscape" : "portrait";
}

bool aMotTropLong(std::string_view texte) {
  std::size_t mot = 0;
  for (char c : texte) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '-' || c == '/') {
      // Characters are counted, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped. A word
      // of 24 "é" takes 48 bytes and still passes; the 25th character returns true.
      mot = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++mot > 24) {
      return true;
    }
  }
  return false;
}

StyleCellule styleCellule(const json& options, long ligne, std::size_t colonne) {
  StyleCellule style;
  const std::string densite = texteDe(options, "densiteTableau");
  if (estUneDe(densite, {"compact", "normal", "confort"})) style.pad = densite;
  const std::string h = valeurEnTexte(element(listeMembre(options, "alignements"), colonne));
  if (estUneDe(h, {"left", "center", "right"})) style.h = h;
  // Later assignments win: defaults, then table density and column alignment, then the cell's own
  // entry. The cast to an unsigned index is reached only when ligne is zero or more.
  const json& propre =
      ligne < 0
          ? element(listeMembre(options, "alignementsEntetes"), colonne)
          : element(element(listeMembre(options, "alignementsCellules"), static_cast<std::size_t>(ligne)), colonne);
  appliquer(style, propre, true);
  return style;
}

std::string alignementTotal(const json& options, std::size_t colonne, const std::string& parDefaut) {
  const std::string h = valeurEnTexte(element(listeMembre(options, "alignements"), colonne));
  return estUneDe(h, {"left", "center", "right"}) ? h : parDefaut;
}

EnTeteLu enTeteLu(const json& options) {
  const json s = structureDe(options);
  EnTeteLu e;
  e.nom = texte::rogner(texteDe(s, "nomOrganisme"));
  e.niveaux = lignesNonVides(membre(s, "niveaux"));
  e.logo = structure::visuelImprime(s, "logo");
  e.mentions = lignesNonVides(membre(s, "mentionsDroite"));
  const std::string reference = texte::rogner(texteDe(options, "reference"));
  if (!reference.empty()) e.mentions.push_back("Réf. : " + reference);
  // The date line is added even when there is no reference, so mentions is never empty.
  e.mentions.push_back("Date : " + texteDe(options, "dateDocument"));
  return e;
}

SignatureLue signatureLue(const json& options) {
  const json s = structureDe(options);
  SignatureLue sig;
  const std::string ville = texte::rogner(texteDe(s, "villeSignature"));
  sig.faitA =
      "Fait à " + (ville.empty() ? std::string("________") : ville) + ", le " + texteDe(options, "dateDocument");
  const std::string fonction = texte::rogner(texteDe(s, "signataireFonction"));
  sig.fonction = fonction.empty() ? "Le Responsable" : fonction;
  sig.signature = structure::visuelImprime(s, "signature");
  sig.cachet = structure::visuelImprime(s, "cachet");
  const std::string titre = texte::rogner(texteDe(s, "signataireTitre"));
  const std::string nom = texte::rogner(texteDe(s, "signataireNom"));
  // If either part is empty, plain concatenation returns the other one without a stray space.
  sig.signataire = titre.empty() || nom.empty() ? titre + nom : titre + " " + nom;
  return sig;
}

}  // namespace natavia::documents
