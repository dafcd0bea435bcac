/*
 * Reads, edits and resolves the alignment and padding of table cells, for one module or for the
 * map that groups them by module. Incoming JSON is normalised by dropping each value outside short
 * lists of accepted words; the editing functions return a changed copy, which is then turned back
 * into JSON. Resolution looks at the cell, then the column, then the default. Cells are keyed by
 * row, "::" and field key, so editing and resolution must build that key in the same way.
 */
#include "core/alignement/alignement.h"

#include <initializer_list>
#include <string_view>

#include "core/api/lecture_json.h"
#include "core/texte/casse.h"
#include "core/texte/motifs.h"

namespace natavia::alignement {

using modules::TypeChamp;

namespace {

using texte::commencePar;
using texte::commenceParUn;
using texte::contient;
using texte::contientUn;

using json = nlohmann::json;

bool parmi(const std::string& valeur, std::initializer_list<std::string_view> permises) {
  for (auto p : permises)
    if (valeur == p) return true;
  return false;
}

// Accepts only a string equal, case included, to a permitted word. A number, a null or "Left"
// gives nullopt, which means "not set" everywhere else.
std::optional<std::string> membreValide(const json& objet, const char* nom,
                                        std::initializer_list<std::string_view> permises) {
  const auto trouve = objet.find(nom);
  if (trouve == objet.end() || !trouve->is_string()) return std::nullopt;
  const std::string valeur = trouve->get<std::string>();
  if (!parmi(valeur, permises)) return std::nullopt;
  return valeur;
}

bool estVide(const EntreeAlignement& e) { return !e.h && !e.v && !e.pad; }

std::map<std::string, EntreeAlignement> entreesDepuisJson(const json& brut) {
  std::map<std::string, EntreeAlignement> entrees;
  if (!brut.is_object()) return entrees;
  for (const auto& [cle, valeur] : brut.items()) {
    const EntreeAlignement entree = entreeDepuisJson(valeur);
    // An entry left with no valid member is dropped: {"h": "diagonal"} creates no key and so does
    // not count in nombreReglages.
    if (!estVide(entree)) entrees[cle] = entree;
  }
  return entrees;
}

// Members that are not set are left out, not written as null, so the stored text holds only real
// choices.
json entreeEnJson(const EntreeAlignement& e) {
  json j = json::object();
  if (e.h) j["h"] = *e.h;
  if (e.v) j["v"] = *e.v;
  if (e.pad) j["pad"] = *e.pad;
  return j;
}

// Replaces only the members given: merging v "top" into an entry with h "right" keeps both. A
// member once set cannot be cleared this way.
void fusionner(EntreeAlignement& cible, const EntreeAlignement& membres) {
  if (membres.h) cible.h = membres.h;
  if (membres.v) cible.v = membres.v;
  if (membres.pad) cible.pad = membres.pad;
}

// The pointer aims into the map, which must outlive it and keep the entry; nullptr means there is
// no entry.
const EntreeAlignement* trouver(const std::map<std::string, EntreeAlignement>& entrees, const std::string& cle) {
  const auto trouve = entrees.find(cle);
  return trouve == entrees.end() ? nullptr : &trouve->second;
}

}  // namespace

EntreeAlignement entreeDepuisJson(const json& brut) {
  EntreeAlignement e;
  if (!brut.is_object()) return e;
  e.h = membreValide(brut, "h", {"left", "center", "right"});
  e.v = membreValide(brut, "v", {"top", "middle", "bottom"});
  e.pad = membreValide(brut, "pad", {"compact", "normal", "confort"});
  return e;
}

ReglagesAlignement normaliserReglages(const json& brut) {
  ReglagesAlignement r;
  if (!brut.is_object()) return r;
  r.densiteGlobale = membreValide(brut, "densiteGlobale", {"compact", "normal", "confort"}).value_or("normal");
  if (const auto c = brut.find("colonnes"); c != brut.end()) r.colonnes = entreesDepuisJson(*c);
  if (const auto c = brut.find("cellules"); c != brut.end()) r.cellules = entreesDepuisJson(*c);
  return r;
}

json reglagesEnJson(const ReglagesAlignement& r) {
  json colonnes = json::object();
  for (const auto& [cle, e] : r.colonnes) colonnes[cle] = entreeEnJson(e);
  json cellules = json::object();
  for (const auto& [cle, e] : r.cellules) cellules[cle] = entreeEnJson(e);
  return {{"densiteGlobale", r.densiteGlobale}, {"colonnes", colonnes}, {"cellules", cellules}};
}

// Text is parsed first, and whatever is not an object in the end gives an empty map. Settings are
// normalised module by module, so a stray 5 under a module becomes a full set of defaults and the
// module stays in the map.
json lireCarte(const json& stocke) {
  json brut = stocke;
  if (stocke.is_string()) brut = noyau::lireJson(stocke.get<std::string>()).valeur;
  json carte = json::object();
  if (!brut.is_object()) return carte;
  for (const auto& [moduleId, reglages] : brut.items()) carte[moduleId] = reglagesEnJson(normaliserReglages(reglages));
  return carte;
}

// Expects a map that is already parsed: text is not an object and would give the defaults, so
// stored text has to go through lireCarte beforehand.
ReglagesAlignement reglagesModule(const json& carte, const std::string& moduleId) {
  if (!carte.is_object()) return {};
  const auto trouve = carte.find(moduleId);
  return trouve == carte.end() ? ReglagesAlignement{} : normaliserReglages(*trouve);
}

// Rereads the whole map, which keeps the other modules in normalised form, then replaces this
// module's settings or adds them.
json memoriserReglages(const json& carte, const std::string& moduleId, const ReglagesAlignement& reglages) {
  json nouvelle = lireCarte(carte);
  nouvelle[moduleId] = reglagesEnJson(reglages);
  return nouvelle;
}

// The first rule that matches wins: numeric type, then a word of amount or quantity in the key,
// then dates, statuses and identifiers, and left for the rest. Calculated fields have a longer
// word list, with "note" for example, since their type does not tell whether the result is a
// number.
std::string alignementParDefaut(const std::string& cleBrute, TypeChamp type) {
  const std::string cle = texte::enMinuscules(cleBrute);
  if (type == TypeChamp::Montant || type == TypeChamp::Decimal || type == TypeChamp::Entier) return "right";
  if (type == TypeChamp::Calcule) {
    if (contientUn(cle, {"total",   "reste", "valeur", "montant", "cout",     "recette", "solde",
                         "net",     "brut",  "prix",   "part",    "ecart",    "arriere", "avance",
                         "moyenne", "note",  "taux",   "qte",     "quantite", "nb",      "nombre"}))
      return "right";
  } else if (contientUn(cle, {"montant", "prix", "total", "reste", "solde", "tarif", "cout", "recette", "salaire",
                              "frais", "ecolage", "acompte", "versement", "qte", "quantite", "moyenne"})) {
    return "right";
  }
  const std::string rognee = texte::rogner(cle);
  // The order counts: "code_client" is centred by its first word, but "code_prix" does not get
  // this far, because "prix" has already sent it to the right.
  if (type == TypeChamp::Date || type == TypeChamp::Statut || rognee == "id" ||
      commenceParUn(rognee, {"code", "ref", "reference", "numero", "num", "matricule", "immatriculation", "prefixe",
                             "identifiant"}) ||
      contientUn(cle, {"date", "statut", "etat"}))
    return "center";
  return "left";
}

AlignementResolu resoudreAlignement(const ReglagesAlignement& r, const std::string& ligne, const std::string& cle,
                                    TypeChamp type) {
  const EntreeAlignement* cellule = trouver(r.cellules, ligne + "::" + cle);
  const EntreeAlignement* colonne = trouver(r.colonnes, cle);
  // Settles each member on its own, so one cell can mix sources. With h "left" on the cell, h
  // "center" and v "top" on the column and a "compact" density, the result is left, top, compact.
  const auto choisir = [&](std::optional<std::string> EntreeAlignement::*membre,
                           const std::string& defaut) -> std::string {
    if (cellule && cellule->*membre) return *(cellule->*membre);
    if (colonne && colonne->*membre) return *(colonne->*membre);
    return defaut;
  };
  return {choisir(&EntreeAlignement::h, alignementParDefaut(cle, type)), choisir(&EntreeAlignement::v, "middle"),
          choisir(&EntreeAlignement::pad, r.densiteGlobale.empty() ? "normal" : r.densiteGlobale)};
}

// Counts entries, not members: a cell with both h and v counts once. Two cells, one column and a
// "compact" density give 4.
int nombreReglages(const ReglagesAlignement& r) {
  return static_cast<int>(r.cellules.size() + r.colonnes.size()) + (r.densiteGlobale != "normal" ? 1 : 0);
}

ReglagesAlignement avecCellule(ReglagesAlignement r, const std::string& ligne, const std::string& cle,
                               const EntreeAlignement& membres) {
  // The test comes first because operator[] creates a missing entry; without it, a change with no
  // valid member would add an empty cell and raise nombreReglages by one.
  if (!estVide(membres)) fusionner(r.cellules[ligne + "::" + cle], membres);
  return r;
}

ReglagesAlignement avecColonne(ReglagesAlignement r, const std::string& cle, const EntreeAlignement& membres) {
  if (!estVide(membres)) fusionner(r.colonnes[cle], membres);
  return r;
}

// An unknown density leaves the settings as they were.
ReglagesAlignement avecDensite(ReglagesAlignement r, const std::string& densite) {
  if (parmi(densite, {"compact", "normal", "confort"})) r.densiteGlobale = densite;
  return r;
}

// An unknown density gets the normal margins. The CSS text puts vertical before horizontal, while
// the two numbers after it are horizontal, then vertical.
MargesDensite margesDensite(const std::string& densite) {
  if (densite == "compact") return {"6px 9px", 3.5, 3};
  if (densite == "confort") return {"14px 16px", 7.5, 7.2};
  return {"10px 12px", 5, 4.8};
}

}  // namespace natavia::alignement
