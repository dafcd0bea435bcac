/*
 * Loads a module's records into rows ready to search, filter and sort. The constructor keeps those
 * of the requested mode, orders them by latest change and copies what later calls need;
 * fichesMontrees then works on row indexes alone. clesTri and plusLongTexte fill per-column caches
 * on first use, even though they are const, so concurrent calls need a lock such as the one
 * ListesPreparees holds.
 */
#include "core/liste/registre.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "core/format/nombre.h"
#include "core/formulaire/affichage.h"
#include "core/formulaire/dates.h"
#include "core/formulaire/nombres.h"
#include "core/lecture/source_fiches.h"
#include "core/liste/colonnes.h"
#include "core/liste/textes.h"
#include "core/modules/indicateurs.h"
#include "core/texte/accents.h"
#include "core/texte/casse.h"

namespace natavia::liste {

using modules::TypeChamp;

namespace {

using json = nlohmann::json;

using lecture::Acces;
using lecture::texteDe;
using lecture::vrai;

// Toutes les valeurs de la fiche écrites en texte et jointes par des espaces.
std::string texteJoint(const lecture::SourceFiches& source, std::size_t i) {
  std::string texte;
  source.pourChaqueValeur(i, [&](const json& v) {
    if (!texte.empty()) texte.push_back(' ');
    if (v.is_string()) {
      texte += v.get_ref<const std::string&>();
    } else if (!v.is_null()) {
      texte += formulaire::valeurEnTexte(v);
    }
  });
  return texte;
}

// Clés lues par les formules d'indicateurs : le statut, le sens du mouvement et les champs additionnés.
std::vector<std::string> clesDesIndicateurs(const modules::DefinitionModule& m) {
  std::vector<std::string> cles = {"statut", "type_mouvement"};
  for (const auto& indicateur : m.indicateurs)
    if (!indicateur.formule.champ.empty()) cles.push_back(indicateur.formule.champ);
  return cles;
}

// clesTri uses this test to choose which sort key to fill and fichesMontrees to choose which to
// compare, so both must go through it.
bool triNumerique(const modules::DefinitionChamp& champ) {
  return estColonneMontant(champ) || champ.type == TypeChamp::Entier || champ.type == TypeChamp::Decimal;
}

// Ordre du texte français : lettres sans accents ni casse d'abord, puis le texte exact.
int comparerTexte(const std::string& primaireA, const std::string& brutA, const std::string& primaireB,
                  const std::string& brutB) {
  // "Élan" and "elan" tie on the first key; the exact bytes then put "elan" first, giving a fixed
  // order.
  if (const int c = primaireA.compare(primaireB); c != 0) return c;
  return brutA.compare(brutB);
}

}  // namespace

// The address of m is kept, so the definition must outlive this object. The records are read only
// during construction, as their values are copied.
Registre::Registre(const modules::DefinitionModule& m, const json& fiches, bool formation) : module_(&m) {
  const lecture::SourceFiches source(fiches);
  const Acces estFormation = source.acces("est_formation");
  const Acces modifieLe = source.acces("modifie_le");
  std::vector<std::pair<std::string, std::size_t>> chargees;
  // A record without est_formation counts as false and so belongs to the real mode.
  for (std::size_t i = 0; i < source.taille(); ++i)
    if (vrai(source.valeur(i, estFormation)) == formation)
      chargees.emplace_back(texteDe(source.valeur(i, modifieLe)), i);
  // Dates are compared as text, latest first, so records without one come last. Stability keeps
  // the input order between equal dates. This is also the order shown when no sort is chosen.
  std::stable_sort(chargees.begin(), chargees.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  std::vector<Acces> champs;
  for (const auto& champ : m.champs) champs.push_back(source.acces(champ.cle));
  const std::vector<Acces> indicateurs = source.acces(clesDesIndicateurs(m));
  const Acces statut = source.acces("statut");
  const Acces id = source.acces("id");
  const Acces exemple = source.acces("est_exemple");
  // All rows of a table share their keys, so the label keys are worked out once. cles(0) is valid
  // even for an empty table, because that branch returns the key list without reading a row.
  const std::vector<Acces> libelleCommun =
      source.clesCommunes() ? source.acces(clesDuLibelle(source.cles(0), &m)) : std::vector<Acces>();
  // Tries the keys in order and keeps the first that yields text; later ones are only fallbacks.
  const auto nommer = [&](std::size_t i, const std::vector<Acces>& cles) {
    for (const auto& cle : cles)
      if (std::string texte = texteDuLibelle(source.valeur(i, cle)); !texte.empty()) return texte;
    return std::string();
  };
  fiches_.reserve(chargees.size());
  for (const auto& chargee : chargees) {
    const std::size_t i = chargee.second;
    Fiche f;
    // Position in the input received, not in the sorted rows.
    f.origine = i;
    f.valeurs.reserve(m.champs.size());
    for (const auto& champ : champs) {
      const json* v = source.valeur(i, champ);
      // A missing value is stored as null so that valeurs keeps the same positions as m.champs,
      // which valeur relies on.
      f.valeurs.push_back(v ? *v : json(nullptr));
    }
    f.recherche = normaliserRecherche(texteJoint(source, i));
    f.statut = texteDe(source.valeur(i, statut));
    f.id = texteDe(source.valeur(i, id));
    f.libelle =
        source.clesCommunes() ? nommer(i, libelleCommun) : nommer(i, source.acces(clesDuLibelle(source.cles(i), &m)));
    f.exemple = vrai(source.valeur(i, exemple));
    // calculerIndicateur works on a list of records, so each record is wrapped alone to obtain its
    // own contribution. Absent members are left out rather than set to null.
    json seule = json::array({json::object()});
    for (const auto& cle : indicateurs)
      if (const json* v = source.valeur(i, cle)) seule[0][cle.cle] = *v;
    for (const auto& indicateur : m.indicateurs)
      f.contributions.push_back(modules::calculerIndicateur(indicateur, seule));
    fiches_.push_back(std::move(f));
  }
}

const json& Registre::valeur(std::size_t i, const modules::DefinitionChamp& champ) const {
  static const json absente = nullptr;
  const auto& champs = module_->champs;
  // std::less orders unrelated pointers consistently, which a plain < does not guarantee. A field
  // outside this module's array therefore gives null, while its third field gives index 2.
  const std::less<const modules::DefinitionChamp*> avant;
  if (champs.empty() || avant(&champ, champs.data()) || !avant(&champ, champs.data() + champs.size())) return absente;
  return fiches_[i].valeurs[static_cast<std::size_t>(&champ - champs.data())];
}

const std::vector<Registre::CleTri>& Registre::clesTri(const modules::DefinitionChamp& champ) const {
  auto trouve = clesParColonne_.find(champ.cle);
  if (trouve != clesParColonne_.end()) return trouve->second;
  std::vector<CleTri> cles(fiches_.size());
  const bool nombre = triNumerique(champ);
  for (std::size_t i = 0; i < fiches_.size(); ++i) {
    const json& v = valeur(i, champ);
    if (nombre) {
      // A numeric column leaves the text keys empty.
      cles[i].nombre = format::lireNombre(v);
      continue;
    }
    std::string texte = formulaire::valeurEnTexte(v);
    // Dates are turned into a sort key first, since their written form need not sort by time.
    if (champ.type == TypeChamp::Date) texte = formulaire::cleTriDate(texte);
    cles[i].primaire = texte::sansAccentsEnMinuscules(texte);
    cles[i].brut = std::move(texte);
  }
  return clesParColonne_.emplace(champ.cle, std::move(cles)).first->second;
}

const std::string& Registre::plusLongTexte(const modules::DefinitionChamp& champ, const std::string& devise) const {
  // The line break separates the two parts, so "ab" with "c" and "a" with "bc" do not share an
  // entry. The currency belongs in the key because it can change the formatted text.
  const std::string cle = champ.cle + '\n' + devise;
  auto trouve = plusLongParColonne_.find(cle);
  if (trouve != plusLongParColonne_.end()) return trouve->second;
  std::string plusLong;
  std::size_t longueur = 0;
  for (std::size_t i = 0; i < fiches_.size(); ++i) {
    std::string texte = formulaire::formaterPourAffichage(champ, valeur(i, champ), devise);
    // Counts characters, not bytes, so accents do not inflate the length. The first of several
    // equally long texts is kept.
    if (const std::size_t n = texte::nombreCaracteres(texte); n > longueur) {
      longueur = n;
      plusLong = std::move(texte);
    }
  }
  return plusLongParColonne_.emplace(cle, std::move(plusLong)).first->second;
}

std::vector<std::size_t> Registre::fichesMontrees(const EtatVue& etat) const {
  // The filter is ignored when the module has no field named statut of the Statut type, so every
  // record passes it.
  const bool filtreStatut = etat.filtre != "TOUS" && modules::trouverChamp(*module_, "statut") != nullptr &&
                            modules::trouverChamp(*module_, "statut")->type == TypeChamp::Statut;
  // Normalised like the stored search text; otherwise the substring test would miss matches.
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
  // An empty or unknown column leaves the loading order.
  if (!champ) return montrees;
  const std::vector<CleTri>& cles = clesTri(*champ);
  const bool nombre = triNumerique(*champ);
  const bool descendant = etat.sens == "desc";
  const auto avant = [&](std::size_t a, std::size_t b) {
    if (nombre) return cles[a].nombre < cles[b].nombre;
    return comparerTexte(cles[a].primaire, cles[a].brut, cles[b].primaire, cles[b].brut) < 0;
  };
  // Descending swaps the operands instead of negating the result, which would call equal rows
  // smaller than each other and break the sort. Ties keep their loading order both ways: values 5,
  // 3, 5 in descending order give rows 0, 2, 1.
  std::stable_sort(montrees.begin(), montrees.end(),
                   [&](std::size_t a, std::size_t b) { return descendant ? avant(b, a) : avant(a, b); });
  return montrees;
}

}  // namespace natavia::liste
