/*
 * Turns loaded records into slots of precomputed values and answers which of them a view shows,
 * and in what order. The slots and parId_ are the source; the load order, column sorts, longest
 * texts and last view are derived from them, partly on demand. Small poses and removals patch the
 * orders by bisection, so a slot must leave them before its values change and re-enter once the
 * new ones are stored. Large poses drop the sorts and rebuild later.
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

// Au-delà, ordre chargé et tris sont refaits une fois après la pose plutôt que fiche par fiche.
constexpr std::size_t kPoseesUneParUne = 64;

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

bool triNumerique(const modules::DefinitionChamp& champ) {
  return estColonneMontant(champ) || champ.type == TypeChamp::Entier || champ.type == TypeChamp::Decimal;
}

// Ordre du texte français : lettres sans accents ni casse d'abord, puis le texte exact.
int comparerTexte(const std::string& primaireA, const std::string& brutA, const std::string& primaireB,
                  const std::string& brutB) {
  if (const int c = primaireA.compare(primaireB); c != 0) return c;
  return brutA.compare(brutB);
}

}  // namespace

// Only fields that a column shows or the default sort uses get a rank. With fields A, B and C
// where B is unused, rangValeur_ is {0, -1, 1} and champsGardes_ holds A and C. The register keeps
// pointers into the module, which must outlive it without moving its champs.
Registre::Registre(const modules::DefinitionModule& m, bool formation)
    : module_(&m), formation_(formation), rangValeur_(m.champs.size(), -1) {
  std::vector<const modules::DefinitionChamp*> montres = colonnesLarges(m);
  for (const auto* c : colonnesCompactes(m)) montres.push_back(c);
  if (const auto* tri = modules::trouverChamp(m, m.triDefaut.colonne)) montres.push_back(tri);
  for (std::size_t k = 0; k < m.champs.size(); ++k) {
    if (std::find(montres.begin(), montres.end(), &m.champs[k]) == montres.end()) continue;
    rangValeur_[k] = static_cast<int>(champsGardes_.size());
    champsGardes_.push_back(&m.champs[k]);
  }
}

Registre::Registre(const modules::DefinitionModule& m, const json& fiches, bool formation) : Registre(m, formation) {
  poser(fiches);
}

// The text comparison is reversed so that later values come first. arrivee is unique per held
// record, so two slots never tie and bisection can find one exact slot.
bool Registre::avantDansChargement(std::size_t a, std::size_t b) const {
  const Fiche& fa = fiches_[a];
  const Fiche& fb = fiches_[b];
  if (const int c = fa.modifieLe.compare(fb.modifieLe); c != 0) return c > 0;
  return fa.arrivee < fb.arrivee;
}

bool Registre::avantDansTri(const std::vector<CleTri>& cles, bool nombre, bool descendant, std::size_t a,
                            std::size_t b) const {
  const CleTri& ka = cles[a];
  const CleTri& kb = cles[b];
  int c = 0;
  if (nombre) {
    c = ka.nombre < kb.nombre ? -1 : (kb.nombre < ka.nombre ? 1 : 0);
  } else {
    c = comparerTexte(ka.primaire, ka.brut, kb.primaire, kb.brut);
  }
  // Only the column comparison is flipped: two records of 10 keep their load order in both
  // directions.
  if (descendant) c = -c;
  if (c != 0) return c < 0;
  return avantDansChargement(a, b);
}

Registre::CleTri Registre::cleTri(const modules::DefinitionChamp& champ, std::size_t i) const {
  CleTri cle;
  const json& v = valeur(i, champ);
  if (triNumerique(champ)) {
    cle.nombre = format::lireNombre(v);
    return cle;
  }
  std::string texte = formulaire::valeurEnTexte(v);
  if (champ.type == TypeChamp::Date) texte = formulaire::cleTriDate(texte);
  cle.primaire = texte::sansAccentsEnMinuscules(texte);
  cle.brut = std::move(texte);
  return cle;
}

const std::vector<Registre::CleTri>& Registre::clesTri(const modules::DefinitionChamp& champ) const {
  auto trouve = clesParColonne_.find(champ.cle);
  if (trouve != clesParColonne_.end()) return trouve->second;
  std::vector<CleTri> cles(fiches_.size());
  for (std::size_t i : chargement()) cles[i] = cleTri(champ, i);
  return clesParColonne_.emplace(champ.cle, std::move(cles)).first->second;
}

const std::vector<std::size_t>& Registre::triees(const Tri& tri, const modules::DefinitionChamp& champ) const {
  auto trouve = triees_.find(tri);
  if (trouve != triees_.end()) return trouve->second.places;
  const std::vector<CleTri>& cles = clesTri(champ);
  Permutation p{triNumerique(champ), chargement()};
  std::sort(p.places.begin(), p.places.end(),
            [&](std::size_t a, std::size_t b) { return avantDansTri(cles, p.nombre, tri.descendant, a, b); });
  return triees_.emplace(tri, std::move(p)).first->second.places;
}

// Each cached sort has its keys, because triees asks clesTri first and both maps are cleared
// together; at() relies on this. chargement_ must already be sorted.
template <typename Faire>
void Registre::pourChaqueOrdre(Faire&& faire) {
  faire(chargement_, [this](std::size_t a, std::size_t b) { return avantDansChargement(a, b); });
  for (auto& entree : triees_) {
    const std::vector<CleTri>& cles = clesParColonne_.at(entree.first.cle);
    const bool nombre = entree.second.nombre;
    const bool descendant = entree.first.descendant;
    faire(entree.second.places,
          [&](std::size_t a, std::size_t b) { return avantDansTri(cles, nombre, descendant, a, b); });
  }
}

// Bisects with the slot's old values and keys. If they had already changed, the search could miss
// the slot and leave it behind, to be listed twice after re-entry.
void Registre::sortirDesOrdres(std::size_t place) {
  pourChaqueOrdre([place](std::vector<std::size_t>& ordre, auto&& avant) {
    const auto position = std::lower_bound(ordre.begin(), ordre.end(), place, avant);
    if (position != ordre.end() && *position == place) ordre.erase(position);
  });
}

void Registre::entrerDansLesOrdres(std::size_t place) {
  pourChaqueOrdre([place](std::vector<std::size_t>& ordre, auto&& avant) {
    ordre.insert(std::lower_bound(ordre.begin(), ordre.end(), place, avant), place);
  });
}

// Reuses the last freed slot before growing fiches_. Growth may move the records, so references to
// them do not survive this call.
std::size_t Registre::placeLibre() {
  if (libres_.empty()) {
    fiches_.emplace_back();
    return fiches_.size() - 1;
  }
  const std::size_t place = libres_.back();
  libres_.pop_back();
  return place;
}

// Leaves the orders alone: callers take the slot out first, or rebuild the load order after a bulk
// pose. The parId_ entry goes before the reset because its key is read from the record.
void Registre::liberer(std::size_t place) {
  parId_.erase(fiches_[place].id);
  fiches_[place] = Fiche{};
  libres_.push_back(place);
  for (auto it = plusLongParColonne_.begin(); it != plusLongParColonne_.end();)
    it = it->second.place == place ? plusLongParColonne_.erase(it) : std::next(it);
}

void Registre::poser(const json& fiches) {
  const lecture::SourceFiches source(fiches);
  const auto& m = *module_;
  // 64 records are still placed one by one; 65 switch to bulk.
  const bool enBloc = source.taille() > kPoseesUneParUne;
  // Une pose fiche par fiche s'insère dans l'ordre chargé : il doit être trié.
  if (!enBloc) chargement();
  if (enBloc) {
    triees_.clear();
    clesParColonne_.clear();
    plusLongParColonne_.clear();
  }
  oublierVue();

  std::vector<Acces> champs;
  // Looked up once per batch, in the order of champsGardes_, so position k in a record's values
  // matches the rank in rangValeur_.
  for (const auto* champ : champsGardes_) champs.push_back(source.acces(champ->cle));
  const std::vector<Acces> indicateurs = source.acces(clesDesIndicateurs(m));
  const Acces estFormation = source.acces("est_formation");
  const Acces modifieLe = source.acces("modifie_le");
  const Acces statut = source.acces("statut");
  const Acces id = source.acces("id");
  const Acces exemple = source.acces("est_exemple");
  // With common keys, the name keys worked out for the first record serve them all; the size test
  // avoids asking an empty batch for record 0.
  const std::vector<Acces> libelleCommun = source.clesCommunes() && source.taille() > 0
                                               ? source.acces(clesDuLibelle(source.cles(0), &m))
                                               : std::vector<Acces>();
  const auto nommer = [&](std::size_t i, const std::vector<Acces>& cles) {
    for (const auto& cle : cles)
      if (std::string texte = texteDuLibelle(source.valeur(i, cle)); !texte.empty()) return texte;
    return std::string();
  };
  // Les clés du nom que le module donne d'avance, essayées avant celles propres à chaque fiche
  // (puis son id) : leur liste n'est faite que pour une fiche qui n'y trouve pas son nom.
  std::vector<std::string> clesDuModule = clesDuLibelle({}, &m);
  // Drops the closing id key: left in, it would name a record before that record's own keys were
  // tried.
  clesDuModule.pop_back();
  const std::vector<Acces> libelleDuModule = source.acces(clesDuModule);
  const auto nom = [&](std::size_t i) {
    if (source.clesCommunes()) return nommer(i, libelleCommun);
    if (std::string texte = nommer(i, libelleDuModule); !texte.empty()) return texte;
    return nommer(i, source.acces(clesDuLibelle(source.cles(i), &m)));
  };
  // calculerIndicateur works on a list, so each record is wrapped alone in this reused one-element
  // array to obtain its own share.
  json seule = json::array({json::object()});
  // En bloc, les nouvelles fiches s'ajoutent dans l'ordre du magasin, déjà presque trié : l'ordre
  // chargé n'est refait de parId_ (sans ordre) que si des fiches en sont retirées.
  bool retiree = false;

  for (std::size_t i = 0; i < source.taille(); ++i) {
    const std::string& identifiant = texteDe(source.valeur(i, id));
    if (identifiant.empty()) continue;
    const auto trouvee = parId_.find(identifiant);
    // A record of the other mode is skipped if its id is unknown; otherwise the held copy goes. A
    // training record "A" arriving in a real-mode register removes "A".
    if (vrai(source.valeur(i, estFormation)) != formation_) {
      if (trouvee == parId_.end()) continue;
      const std::size_t place = trouvee->second;
      if (!enBloc) sortirDesOrdres(place);
      liberer(place);
      retiree = true;
      continue;
    }
    std::size_t place = 0;
    std::uint64_t arrivee = 0;
    if (trouvee != parId_.end()) {
      place = trouvee->second;
      // Une fiche modifiée garde son rang d'arrivée, comme sa ligne dans le magasin.
      arrivee = fiches_[place].arrivee;
      // Must precede the overwrite, while the old values still locate the slot. An id repeated in
      // a batch also passes here, so the later record replaces the earlier.
      if (!enBloc) sortirDesOrdres(place);
    } else {
      place = placeLibre();
      arrivee = ++arrivees_;
      parId_.emplace(identifiant, place);
      if (enBloc) chargement_.push_back(place);
    }
    Fiche f;
    f.valeurs.reserve(champs.size());
    for (const auto& champ : champs) {
      const json* v = source.valeur(i, champ);
      // A missing field is stored as null to keep later values aligned with their ranks.
      f.valeurs.push_back(v ? *v : json(nullptr));
    }
    f.recherche = normaliserRecherche(texteJoint(source, i));
    f.statut = texteDe(source.valeur(i, statut));
    f.id = identifiant;
    f.libelle = nom(i);
    f.modifieLe = texteDe(source.valeur(i, modifieLe));
    f.arrivee = arrivee;
    f.exemple = vrai(source.valeur(i, exemple));
    // Without this, a key missing from this record would keep the previous record's value and
    // distort the share.
    seule[0].clear();
    for (const auto& cle : indicateurs)
      if (const json* v = source.valeur(i, cle)) seule[0][cle.cle] = *v;
    for (const auto& indicateur : m.indicateurs)
      f.contributions.push_back(modules::calculerIndicateur(indicateur, seule));
    fiches_[place] = std::move(f);
    if (enBloc) continue;

    for (auto& [cle, cles] : clesParColonne_) {
      // The slot may be new: with slots 0 to 9 taken, the next record gets slot 10 and the keys
      // grow to 11.
      cles.resize(fiches_.size());
      cles[place] = cleTri(*modules::trouverChamp(m, cle), place);
    }
    for (auto it = plusLongParColonne_.begin(); it != plusLongParColonne_.end();) {
      // Le plus long était peut-être l'ancienne valeur de cette fiche : recalculé à la demande.
      if (it->second.place == place) {
        it = plusLongParColonne_.erase(it);
        continue;
      }
      const std::string& cle = it->first;
      // Splits the key built by plusLongTexte: "montant", a newline and "EUR" break at 7, giving
      // the field before it and the currency from 8.
      const auto coupure = cle.find('\n');
      const auto* champ = modules::trouverChamp(m, cle.substr(0, coupure));
      std::string texte = formulaire::formaterPourAffichage(*champ, valeur(place, *champ), cle.substr(coupure + 1));
      if (const std::size_t n = texte::nombreCaracteres(texte); n > it->second.longueur)
        it->second = {std::move(texte), n, place};
      ++it;
    }
    entrerDansLesOrdres(place);
  }

  if (enBloc) {
    // Rebuilding from parId_ drops freed slots, and also the second entry of a slot freed and
    // reused within the batch. Its hash order does not matter, as the later sort has no ties.
    if (retiree) {
      chargement_.clear();
      for (const auto& [identifiant, place] : parId_) chargement_.push_back(place);
    }
    chargementATrier_ = true;
  }
}

// Runs the sort left pending by a bulk pose. Like other const reads it writes mutable members, so
// calls on a shared register must be serialised, as ListesPreparees does with its mutex.
const std::vector<std::size_t>& Registre::chargement() const {
  if (chargementATrier_) {
    std::sort(chargement_.begin(), chargement_.end(),
              [this](std::size_t a, std::size_t b) { return avantDansChargement(a, b); });
    chargementATrier_ = false;
  }
  return chargement_;
}

void Registre::retirer(const std::string& id) {
  const auto trouvee = parId_.find(id);
  if (trouvee == parId_.end()) return;
  oublierVue();
  // Finishes any pending sort, since sortirDesOrdres bisects chargement_.
  chargement();
  const std::size_t place = trouvee->second;
  sortirDesOrdres(place);
  liberer(place);
}

// champ must be an element of the module's own champs: its address gives its index, and a copy
// reads as null. std::less is used because it orders even unrelated pointers. A freed slot also
// gives null, its value list being empty.
const json& Registre::valeur(std::size_t i, const modules::DefinitionChamp& champ) const {
  static const json absente = nullptr;
  const auto& champs = module_->champs;
  const std::less<const modules::DefinitionChamp*> avant;
  if (champs.empty() || avant(&champ, champs.data()) || !avant(&champ, champs.data() + champs.size())) return absente;
  const int rang = rangValeur_[static_cast<std::size_t>(&champ - champs.data())];
  const auto& valeurs = fiches_[i].valeurs;
  return rang >= 0 && static_cast<std::size_t>(rang) < valeurs.size() ? valeurs[static_cast<std::size_t>(rang)]
                                                                      : absente;
}

// The currency is part of the cache key because the formatted text can depend on it. On equal
// lengths the first record in load order stays; an empty register gives an empty text.
const std::string& Registre::plusLongTexte(const modules::DefinitionChamp& champ, const std::string& devise) const {
  const std::string cle = champ.cle + '\n' + devise;
  auto trouve = plusLongParColonne_.find(cle);
  if (trouve != plusLongParColonne_.end()) return trouve->second.texte;
  PlusLong plusLong;
  for (std::size_t i : chargement()) {
    std::string texte = formulaire::formaterPourAffichage(champ, valeur(i, champ), devise);
    if (const std::size_t n = texte::nombreCaracteres(texte); n > plusLong.longueur)
      plusLong = {std::move(texte), n, i};
  }
  return plusLongParColonne_.emplace(cle, std::move(plusLong)).first->second.texte;
}

// Remembers one view, so scrolling with an unchanged state filters nothing again; a different
// state replaces it and invalidates the earlier reference.
const std::vector<std::size_t>& Registre::fichesMontrees(const EtatVue& etat) const {
  if (vue_ && vue_->first == etat) return vue_->second;
  const modules::DefinitionChamp* champStatut = modules::trouverChamp(*module_, "statut");
  // The filter is ignored when the module has no "statut" field of type Statut.
  const bool filtreStatut = etat.filtre != "TOUS" && champStatut && champStatut->type == TypeChamp::Statut;
  const std::string recherche = normaliserRecherche(etat.recherche);
  const modules::DefinitionChamp* champ =
      etat.colonneTri.empty() ? nullptr : modules::trouverChamp(*module_, etat.colonneTri);
  // An unknown column falls back to load order; a sens other than "desc" sorts ascending.
  const std::vector<std::size_t>& base = champ ? triees({champ->cle, etat.sens == "desc"}, *champ) : chargement();
  std::vector<std::size_t> montrees;
  montrees.reserve(base.size());
  // The base is already ordered, so filtering keeps that order: from places 4, 1, 7, dropping 1
  // leaves 4, 7. Once the order is cached, a new search sorts nothing.
  for (std::size_t i : base) {
    if (filtreStatut && fiches_[i].statut != etat.filtre) continue;
    if (!recherche.empty() && fiches_[i].recherche.find(recherche) == std::string::npos) continue;
    montrees.push_back(i);
  }
  vue_.emplace(etat, std::move(montrees));
  return vue_->second;
}

// Copies the ids, so the result outlives later changes to the register, unlike the places it is
// read from.
std::vector<std::string> Registre::idsMontres(const EtatVue& etat) const {
  const auto& montrees = fichesMontrees(etat);
  std::vector<std::string> ids;
  ids.reserve(montrees.size());
  for (std::size_t i : montrees) ids.push_back(fiches_[i].id);
  return ids;
}

}  // namespace natavia::liste
