/*
 * Turns the record indices selected for the list into one JSON object the screen can draw.
 * composerVue, the public entry point, picks the column set from `compact`, then hands the same
 * `champs` to the header, row and totals builders, so position n means the same column in all
 * three. `ordre` carries the filtering and sorting already done; nothing here reorders or drops
 * records. Counts, indicators and totals run over the whole of `ordre`, while rows cover just the
 * requested window.
 */
#include "core/liste/vue_liste.h"

#include <algorithm>
#include <cmath>

#include "core/format/argent.h"
#include "core/format/nombre.h"
#include "core/formulaire/affichage.h"
#include "core/formulaire/nombres.h"
#include "core/liste/colonnes.h"
#include "core/liste/textes.h"

namespace natavia::liste {

using modules::TypeChamp;

namespace {

using json = nlohmann::json;
using modules::DefinitionChamp;

// One card per indicator of the module, summed from the contributions the register already holds.
// An empty `ordre` still yields the cards, with a value of 0.
json indicateurs(const Registre& registre, const std::vector<std::size_t>& ordre, const std::string& devise) {
  const auto& m = registre.module();
  // Decided on the shown records, not the whole register: with 3 real records and 2 examples in
  // `ordre`, 3 are summed; if a filter leaves just the 2 examples, both count.
  const bool reelles = std::any_of(ordre.begin(), ordre.end(), [&](std::size_t i) { return !registre.estExemple(i); });
  json cartes = json::array();
  // k indexes both the module's indicators and each record's contributions, so the two must keep
  // the same order.
  for (std::size_t k = 0; k < m.indicateurs.size(); ++k) {
    double valeur = 0;
    for (std::size_t i : ordre)
      if (!reelles || !registre.estExemple(i)) valeur += registre.contribution(i, k);
    const auto& indicateur = m.indicateurs[k];
    std::string texte = indicateur.estMontant ? format::formaterMontant(valeur, devise) : format::texteNombre(valeur);
    if (!indicateur.estMontant && !indicateur.unite.empty()) texte += " " + indicateur.unite;
    cartes.push_back({{"libelle", indicateur.libelle},
                      {"estMontant", indicateur.estMontant},
                      {"valeur", format::nombreEnJson(valeur)},
                      {"texte", texte}});
  }
  return cartes;
}

// Yields an empty array unless the module has a field keyed "statut" whose type is also Statut.
json filtres(const modules::DefinitionModule& m) {
  json liste = json::array();
  const DefinitionChamp* statut = modules::trouverChamp(m, "statut");
  if (!statut || statut->type != TypeChamp::Statut) return liste;
  // "TOUS" is also the initial value of EtatVue::filtre, so a fresh state matches this entry.
  liste.push_back({{"valeur", "TOUS"}, {"texte", "Tous"}});
  for (const auto& option : statut->options) liste.push_back({{"valeur", option}, {"texte", option}});
  return liste;
}

// Null as soon as one record is shown. Otherwise the register size tells an empty module from a
// search or filter that matched nothing, and each case offers a different action.
json etatVide(const Registre& registre, std::size_t montrees, bool peutEcrire) {
  if (montrees > 0) return nullptr;
  if (registre.taille() == 0)
    return {{"genre", "aucun"},
            {"texte", "Aucun élément enregistré dans " + registre.module().nom + "."},
            {"action", peutEcrire ? json("Créer le premier élément") : json(nullptr)}};
  return {{"genre", "filtre"},
          {"texte", "Aucun résultat ne correspond à votre recherche ou à vos filtres."},
          {"action", "Effacer les filtres"}};
}

json alignementEnJson(const alignement::AlignementResolu& a) { return {{"h", a.h}, {"v", a.v}, {"pad", a.pad}}; }

// Any direction other than "asc" is marked as descending. With an empty colonneTri (loading
// order), no keyed column gets a mark.
std::string suffixeTri(const EtatVue& etat, const DefinitionChamp& champ, bool compact) {
  if (etat.colonneTri != champ.cle) return "";
  if (compact) return etat.sens == "asc" ? " ▲" : " ▼";
  return etat.sens == "asc" ? " [A-Z]" : " [Z-A]";
}

// Does not receive `ordre`, so plusLong is not tied to the rows that pass the current filter.
json colonnes(const Registre& registre, const std::vector<const DefinitionChamp*>& champs, const DemandeVue& d) {
  json liste = json::array();
  for (const DefinitionChamp* c : champs) {
    const std::string role = roleColonne(*c);
    json colonne = {{"cle", c->cle},
                    {"type", modules::nomTypeChamp(c->type)},
                    {"libelle", c->libelle},
                    {"role", role},
                    {"estTri", d.etat.colonneTri == c->cle}};
    if (d.compact) {
      colonne["titre"] = enteteCompact(*c) + suffixeTri(d.etat, *c, true);
      colonne["alignement"] = {{"h", alignementCompact(*c)}};
    } else {
      colonne["titre"] = c->libelle + suffixeTri(d.etat, *c, false);
      colonne["alignement"] =
          alignementEnJson(alignement::resoudreAlignement(d.alignement, alignement::kLigneEntete, c->cle, c->type));
      // La table large, à largeur fixe, donne à un code ou à un statut la place du plus long.
      if (role == "code" || c->type == TypeChamp::Statut) colonne["plusLong"] = registre.plusLongTexte(*c, d.devise);
    }
    liste.push_back(std::move(colonne));
  }
  return liste;
}

// An empty status differs by layout: the compact cell still carries a badge, the wide one has
// none.
json cellule(const DefinitionChamp& c, const json& valeur, const std::string& idFiche, const DemandeVue& d) {
  json cel = json::object();
  if (c.type == TypeChamp::Statut) {
    const std::string statut = formulaire::estValeurVide(valeur) ? "" : formulaire::valeurEnTexte(valeur);
    if (d.compact) {
      cel["texte"] = statutCourt(statut);
      cel["badge"] = {{"couleur", couleurStatut(statut)}, {"complet", statut}};
    } else {
      cel["texte"] = statut;
      if (!statut.empty()) cel["badge"] = {{"couleur", couleurStatut(statut)}, {"complet", statut}};
    }
  } else {
    std::string texte = formulaire::formaterPourAffichage(c, valeur, d.devise);
    // The wide table shows a blank where the compact one keeps the dash.
    if (texte == "—" && !d.compact) texte.clear();
    cel["texte"] = texte;
  }
  if (d.compact) {
    cel["alignement"] = {{"h", alignementCompact(c)}};
  } else {
    cel["alignement"] = alignementEnJson(alignement::resoudreAlignement(d.alignement, idFiche, c.cle, c.type));
  }
  return cel;
}

json lignes(const Registre& registre, const std::vector<std::size_t>& ordre,
            const std::vector<const DefinitionChamp*>& champs, const DemandeVue& d) {
  json liste = json::array();
  // Clamps the window to the list: for 120 records, debut 100 and nombre 50 give ranks 100 to 119,
  // and debut 200 gives no rows.
  const std::size_t fin = std::min(ordre.size(), d.debut + d.nombre);
  for (std::size_t rang = d.debut; rang < fin; ++rang) {
    const std::size_t i = ordre[rang];
    json cellules = json::array();
    for (const DefinitionChamp* c : champs) cellules.push_back(cellule(*c, registre.valeur(i, *c), registre.id(i), d));
    // `rang` is the position in the whole of `ordre`, not in the window, whereas `id` identifies
    // the record whatever the sort.
    liste.push_back({{"rang", rang},
                     {"id", registre.id(i)},
                     {"libelle", registre.libelle(i)},
                     {"exemple", registre.estExemple(i)},
                     {"cellules", std::move(cellules)}});
  }
  return liste;
}

// Unlike indicateurs, sums every record of `ordre`, examples included, which matches the count in
// the label.
json totaux(const Registre& registre, const std::vector<std::size_t>& ordre,
            const std::vector<const DefinitionChamp*>& champs, const std::string& devise) {
  const std::string libelle = "Total (" + std::to_string(ordre.size()) + ")";
  json cellules = json::array();
  bool libellePose = false;
  for (const DefinitionChamp* c : champs) {
    if (!estColonneMontant(*c)) {
      // The label goes into the first non-amount column and later ones stay blank, keeping one
      // cell per column: reference, date, amount over 3 records gives "Total (3)", "", then the
      // sum.
      cellules.push_back(libellePose ? "" : libelle);
      libellePose = true;
      continue;
    }
    double somme = 0;
    for (std::size_t i : ordre) somme += format::lireNombre(registre.valeur(i, *c));
    // Rounding to two decimals removes binary residue: 0.1 + 0.2 adds up to 0.30000000000000004
    // and becomes 0.3.
    cellules.push_back(format::formaterMontant(std::round(somme * 100) / 100, devise));
  }
  return {{"libelle", libelle}, {"cellules", cellules}};
}

}  // namespace

json composerVue(const Registre& registre, const std::vector<std::size_t>& ordre, const DemandeVue& d) {
  const auto& m = registre.module();
  // all_of is true on an empty range, so without the emptiness test a list with no rows would be
  // announced as examples.
  const bool tousExemples =
      !ordre.empty() && std::all_of(ordre.begin(), ordre.end(), [&](std::size_t i) { return registre.estExemple(i); });
  const auto champs = d.compact ? colonnesCompactes(m) : colonnesLarges(m);
  // nombreCharge counts the loaded records and nombre those shown: 120 and 7 mean that the search
  // or filter hides 113.
  json vue = {{"nombreCharge", registre.taille()},
              {"nombre", ordre.size()},
              {"entete", texteEntete(ordre.size(), tousExemples, !d.peutEcrire)},
              {"indicateurs", indicateurs(registre, ordre, d.devise)},
              {"filtres", filtres(m)},
              {"vide", etatVide(registre, ordre.size(), d.peutEcrire)},
              {"colonnes", colonnes(registre, champs, d)},
              {"lignes", lignes(registre, ordre, champs, d)},
              {"totaux", d.compact && !ordre.empty() ? totaux(registre, ordre, champs, d.devise) : json(nullptr)}};
  if (!d.compact) vue["marges"] = alignement::margesDensite(d.alignement.densiteGlobale).ecran;
  return vue;
}

}  // namespace natavia::liste
