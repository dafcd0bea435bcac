/*
 * Prepares a module's records once, then answers each search, filter or sort from that prepared
 * copy. The constructor keeps the module's fields, a search text, a name and the share of each
 * indicator; fichesMontrees then returns positions and leaves the records where they are. Sort
 * keys are built on the first sort of a column and cached by field key, which holds because the
 * records don't change after construction.
 */
#include "core/listing/registre.h"

#include <algorithm>

#include "core/forms/casse.h"
#include "core/forms/dates.h"
#include "core/forms/nombres.h"
#include "core/listing/colonnes.h"
#include "core/listing/textes.h"
#include "core/modules/indicateurs.h"
#include "core/texte/accents.h"

namespace natavia::liste {

namespace {

using json = nlohmann::json;

// A missing or non-string value gives "", so a numeric id is read as empty.
std::string texteDe(const json& fiche, const char* cle) {
  const auto trouve = fiche.find(cle);
  if (trouve == fiche.end() || !trouve->is_string()) return "";
  return trouve->get<std::string>();
}

// Only a JSON true counts; 1 or "true" gives false.
bool vrai(const json& fiche, const char* cle) {
  const auto trouve = fiche.find(cle);
  return trouve != fiche.end() && trouve->is_boolean() && trouve->get<bool>();
}

bool triNumerique(const modules::DefinitionChamp& champ) {
  return estColonneMontant(champ) || champ.type == "entier" || champ.type == "decimal";
}

// Ordre du texte français : lettres sans accents ni casse d'abord, puis le texte exact.
int comparerTexte(const std::string& primaireA, const std::string& brutA, const std::string& primaireB,
                  const std::string& brutB) {
  if (const int c = primaireA.compare(primaireB); c != 0) return c;
  return brutA.compare(brutB);
}

}  // namespace

// The module is kept by pointer, so it must outlive the registry. Input that isn't an array leaves
// the registry empty.
Registre::Registre(const modules::DefinitionModule& m, const json& fiches) : module_(&m) {
  if (!fiches.is_array()) return;
  fiches_.reserve(fiches.size());
  for (const auto& brute : fiches) {
    Fiche f;
    if (brute.is_object()) {
      f.valeurs = json::object();
      for (const auto& champ : m.champs) {
        const auto trouve = brute.find(champ.cle);
        if (trouve != brute.end()) f.valeurs[champ.cle] = *trouve;
      }
      f.recherche = texteRechercheFiche(brute);
      f.statut = texteDe(brute, "statut");
      f.id = texteDe(brute, "id");
      f.libelle = libelleFiche(brute, &m);
      f.exemple = vrai(brute, "est_exemple");
    } else {
      // An element that isn't an object still takes a place, so position i here stays position i
      // in the received array.
      f.valeurs = json::object();
    }
    // Each indicator is computed on an array holding this record alone, so that shares can later
    // be added up for any selection.
    const json seule = json::array({f.valeurs});
    for (const auto& indicateur : m.indicateurs) f.contributions.push_back(modules::calculerIndicateur(indicateur, seule));
    fiches_.push_back(std::move(f));
  }
}

// The returned reference stays valid when other columns are added, since std::map doesn't move its
// elements. The cache changes inside a const method, so threads sharing a registry must take
// turns.
const std::vector<Registre::CleTri>& Registre::clesTri(const modules::DefinitionChamp& champ) const {
  auto trouve = clesParColonne_.find(champ.cle);
  if (trouve != clesParColonne_.end()) return trouve->second;
  std::vector<CleTri> cles(fiches_.size());
  const bool nombre = triNumerique(champ);
  for (std::size_t i = 0; i < fiches_.size(); ++i) {
    const auto valeur = fiches_[i].valeurs.find(champ.cle);
    const json v = valeur == fiches_[i].valeurs.end() ? json("") : *valeur;
    if (nombre) {
      // A value that can't be read as a number sorts as 0.
      cles[i].nombre = formulaire::lireNombreSouple(v).value_or(0);
      continue;
    }
    std::string texte = formulaire::valeurEnTexte(v);
    // Dates are compared as text, hence the conversion to a sortable form first.
    if (champ.type == "date") texte = formulaire::cleTriDate(texte);
    cles[i].primaire = formulaire::enMinuscules(texte::retirerAccents(texte));
    cles[i].brut = std::move(texte);
  }
  return clesParColonne_.emplace(champ.cle, std::move(cles)).first->second;
}

std::vector<std::size_t> Registre::fichesMontrees(const EtatVue& etat) const {
  // The status filter is ignored when the module has no field "statut" of that type; otherwise it
  // would hide everything.
  const bool filtreStatut = etat.filtre != "TOUS" && modules::trouverChamp(*module_, "statut") != nullptr &&
                            modules::trouverChamp(*module_, "statut")->type == "statut";
  const std::string recherche = normaliserRecherche(etat.recherche);
  std::vector<std::size_t> montrees;
  montrees.reserve(fiches_.size());
  for (std::size_t i = 0; i < fiches_.size(); ++i) {
    if (filtreStatut && fiches_[i].statut != etat.filtre) continue;
    if (!recherche.empty() && fiches_[i].recherche.find(recherche) == std::string::npos) continue;
    montrees.push_back(i);
  }
  const modules::DefinitionChamp* champ =
      etat.colonneTri.empty() ? nullptr : modules::trouverChamp(*module_, etat.colonneTri);
  if (!champ) return montrees;
  const std::vector<CleTri>& cles = clesTri(*champ);
  const bool nombre = triNumerique(*champ);
  const bool descendant = etat.sens == "desc";
  const auto avant = [&](std::size_t a, std::size_t b) {
    if (nombre) return cles[a].nombre < cles[b].nombre;
    return comparerTexte(cles[a].primaire, cles[a].brut, cles[b].primaire, cles[b].brut) < 0;
  };
  // Descending order swaps the arguments instead of reversing the result, so ties keep their
  // loaded order both ways: keys 5, 7, 5 give positions 0, 2, 1 ascending and 1, 0, 2 descending.
  std::stable_sort(montrees.begin(), montrees.end(),
                   [&](std::size_t a, std::size_t b) { return descendant ? avant(b, a) : avant(a, b); });
  return montrees;
}

}  // namespace natavia::liste
