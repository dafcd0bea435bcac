/*
 * Turns field labels, status values and records into the short texts of a module's list. Labels
 * and statuses are lowered, then compared with groups of word fragments; the first group that
 * matches gives the answer, so the order of the groups is part of the behaviour. When none
 * matches, a title or status falls back on its first word or its whole text, and a colour on
 * "neutre". Record names follow the same first-match idea over an ordered list of keys.
 */
#include "core/liste/textes.h"

#include "core/formulaire/nombres.h"
#include "core/texte/accents.h"
#include "core/texte/casse.h"
#include "core/texte/motifs.h"

namespace natavia::liste {

using modules::TypeChamp;

namespace {

using texte::commencePar;
using texte::commenceParUn;
using texte::contient;
using texte::contientUn;

using json = nlohmann::json;
using texte::enMinuscules;
using texte::nombreCaracteres;
using texte::rogner;

// Minuscules, et le e accentué (é è ê ë) écrit simplement.
std::string sansAccentsSurE(const std::string& texte) {
  // UTF-8 writes these four letters as 0xC3 followed by 0xA8 to 0xAB, so two bytes become one 'e':
  // "Réglé" gives "regle". Other accents stay, which is why some fragments tested below come in
  // two spellings, such as "coût" and "cout".
  std::string bas = enMinuscules(texte);
  std::string sortie;
  sortie.reserve(bas.size());
  for (std::size_t i = 0; i < bas.size(); ++i) {
    // The bound on i + 1 keeps a text cut after a lone 0xC3 from being read past its end.
    if (static_cast<unsigned char>(bas[i]) == 0xC3 && i + 1 < bas.size()) {
      const auto suite = static_cast<unsigned char>(bas[i + 1]);
      if (suite >= 0xA8 && suite <= 0xAB) {
        sortie.push_back('e');
        ++i;
        continue;
      }
    }
    sortie.push_back(bas[i]);
  }
  return sortie;
}

// Premier mot (coupé aux espaces et, si demandé, aux tirets et barres obliques).
std::string premierMot(const std::string& texte, bool coupureLarge) {
  // The separators are ASCII, so the cut can't fall inside a multi-byte UTF-8 letter.
  std::size_t fin = 0;
  while (fin < texte.size() && texte[fin] != ' ' && !(coupureLarge && (texte[fin] == '-' || texte[fin] == '/'))) ++fin;
  return texte.substr(0, fin);
}

// Texts of up to 12 characters stay whole. Longer ones keep their first word if it has motMin to
// 12 characters: "Kilométrage au départ" gives "Kilométrage" (11). Otherwise the full text comes
// back, because a tiny first word would say nothing.
std::string raccourcirLibre(const std::string& texte, std::size_t motMin, bool coupureLarge) {
  if (nombreCaracteres(texte) <= 12) return texte;
  const std::string mot = premierMot(texte, coupureLarge);
  const std::size_t longueur = nombreCaracteres(mot);
  return longueur >= motMin && longueur <= 12 ? mot : texte;
}

}  // namespace

// A search made of blanks only becomes empty, which Registre::fichesMontrees takes as no search.
std::string normaliserRecherche(std::string_view texte) { return rogner(texte::sansAccentsEnMinuscules(texte)); }

// Zero and one both take the singular: "0 élément", "1 élément", "2 éléments".
std::string texteEntete(std::size_t nombre, bool tousExemples, bool lectureSeule) {
  std::string texte = std::to_string(nombre) + (nombre > 1 ? " éléments" : " élément");
  if (tousExemples) texte += " (exemples)";
  if (lectureSeule) texte += " · Lecture seule";
  return texte;
}

// Specific labels are tested before general ones: "Montant attendu" must reach "Attendu" before
// the later "montant" test would make it "Montant". The field type wins over the label for
// statuses.
std::string enteteCompact(const modules::DefinitionChamp& champ) {
  const std::string libelle = texte::sansParentheses(champ.libelle);
  const std::string t = sansAccentsSurE(libelle);
  if (champ.type == TypeChamp::Statut || commencePar(t, "statut")) return "Statut";
  if (commencePar(t, "immatriculation")) return "Véhicule";
  if (commenceParUn(t, {"numero", "n°", "reference", "ref."})) return "Réf.";
  if (commencePar(t, "categorie")) return "Cat.";
  if (commencePar(t, "conducteur")) return "Conducteur";
  if (commencePar(t, "date")) return "Date";
  if (commenceParUn(t, {"montant reellement verse", "verse"})) return "Versé";
  if (commenceParUn(t, {"montant attendu", "attendu"})) return "Attendu";
  if (commencePar(t, "reste à verser") || commencePar(t, "reste a verser") || contient(t, "arrier")) return "Arriéré";
  if (commencePar(t, "solde")) return "Solde";
  if (commenceParUn(t, {"coût total", "coût", "cout"})) return "Coût";
  if (commenceParUn(t, {"montant", "total"})) return "Montant";
  if (commenceParUn(t, {"prix", "valeur"})) return "Prix";
  return raccourcirLibre(libelle, 3, false);
}

// The order settles overlaps between fragments. "En règle" must stop at "en regle" before "regle"
// makes it "Payé", "Impayé" must reach "Retard" before "paye", and "versee" comes before "verse",
// which it contains.
std::string statutCourt(std::string_view statut) {
  const std::string texte = rogner(statut);
  if (texte.empty()) return "—";
  const std::string t = sansAccentsSurE(texte);
  if (contientUn(t, {"conforme", "en regle"})) return "Conforme";
  if (contient(t, "acquisition")) return "Acquisition";
  if (contient(t, "partiel")) return "Partiel";
  if (contientUn(t, {"reparation", "garage", "immobilis", "maintenance"})) return "Réparation";
  if (contientUn(t, {"declare", "signale"})) return "Déclaré";
  if (contientUn(t, {"versee", "contribution vers"})) return "Versée";
  if (contientUn(t, {"verse", "encaisse", "solde"})) return "Versé";
  if (contientUn(t, {"clos", "clôture", "archive", "resolu", "termine"})) return "Clos";
  if (contientUn(t, {"en service", "actif", "active", "exploitation"})) return "Actif";
  if (contientUn(t, {"attente", "à valider", "a valider", "à prevoir", "a prevoir"})) return "En attente";
  if (contientUn(t, {"en cours", "suivi"})) return "En cours";
  if (contientUn(t, {"retard", "impaye", "arriere", "echu"})) return "Retard";
  if (contientUn(t, {"annule", "rejete", "suspendu", "resilie"})) return "Annulé";
  if (contientUn(t, {"paye", "regle"})) return "Payé";
  if (contientUn(t, {"valide", "confirme", "approuve"})) return "Validé";
  return raccourcirLibre(texte, 4, true);
}

// Only case is folded here, so an accented fragment needs its own spelling, as with "répar" and
// "repar". "Clôturé" passes the first three groups and ends as "gris".
std::string couleurStatut(std::string_view statut) {
  const std::string t = enMinuscules(statut);
  if (contientUn(t, {"pay", "valid", "term", "actif", "service", "confirm", "conform", "vers"})) return "vert";
  if (contientUn(t, {"attent", "cours", "bas", "planif", "garage", "répar", "repar", "partiel", "acquis", "déclar",
                     "declar", "suivi"}))
    return "orange";
  if (contientUn(t, {"annul", "rejet", "retard", "suspend", "impay"})) return "rouge";
  if (contientUn(t, {"archiv", "clos", "clôtur"})) return "gris";
  return "neutre";
}

// Fixed keys come first, then the module's fields, then the record's own keys, the last two
// limited to those starting with "numero", "reference" or "code". A key may appear twice; this
// changes nothing, since the first non-empty text wins.
std::vector<std::string> clesDuLibelle(const std::vector<std::string>& clesDeLaFiche,
                                       const modules::DefinitionModule* m) {
  std::vector<std::string> cles = {"numero_evenement",
                                   "numero_contrat",
                                   "reference_versement",
                                   "reference_dossier",
                                   "immatriculation",
                                   "nom_complet",
                                   "designation",
                                   "libelle",
                                   "numero_dossier",
                                   "code_client",
                                   "code_produit",
                                   "reference_article",
                                   "numero"};
  const auto ajouterReference = [&](const std::string& cle) {
    if (commenceParUn(cle, {"numero", "reference", "code"})) cles.push_back(cle);
  };
  if (m)
    for (const auto& champ : m->champs) ajouterReference(champ.cle);
  for (const auto& cle : clesDeLaFiche) ajouterReference(cle);
  // The identifier closes the list so that it names a record only when nothing more readable does.
  cles.emplace_back("id");
  return cles;
}

std::string texteDuLibelle(const json* valeur) { return valeur ? rogner(formulaire::valeurEnTexte(*valeur)) : ""; }

// With {"id": "7", "nom_complet": " Awa "} the result is "Awa", trimmed. Blank values are passed
// over like absent ones, and a record with no usable key gives "".
std::string libelleFiche(const json& fiche, const modules::DefinitionModule* m) {
  if (!fiche.is_object()) return "";
  std::vector<std::string> clesDeLaFiche;
  for (const auto& element : fiche.items()) clesDeLaFiche.push_back(element.key());
  for (const auto& cle : clesDuLibelle(clesDeLaFiche, m)) {
    const auto trouve = fiche.find(cle);
    if (std::string texte = texteDuLibelle(trouve == fiche.end() ? nullptr : &*trouve); !texte.empty()) return texte;
  }
  return "";
}

}  // namespace natavia::liste
