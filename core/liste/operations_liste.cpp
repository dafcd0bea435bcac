#include "core/liste/operations_liste.h"

#include <algorithm>
#include <cstdint>

#include "core/alignement/alignement.h"
#include "core/alignement/orientation.h"
#include "core/api/arguments.h"
#include "core/api/operations.h"
#include "core/liste/ecran_module.h"
#include "core/liste/fiche_detaillee.h"
#include "core/liste/listes_preparees.h"
#include "core/liste/registre.h"
#include "core/liste/vue_liste.h"
#include "core/navigation/retour.h"

namespace natavia::liste {

namespace {

using json = nlohmann::json;
namespace arg = noyau::arguments;

// Caps the rows one view can request: 2000 becomes 500.
constexpr std::size_t kFenetreMax = 500;

// A negative, decimal or non-numeric value gives the default. Testing the sign before the cast
// matters, since -1 would otherwise become a huge unsigned number.
std::size_t entierPositif(const json& objet, const char* cle, std::size_t defaut) {
  const json& valeur = arg::membre(objet, cle);
  if (!valeur.is_number_integer() || valeur.get<long long>() < 0) return defaut;
  return static_cast<std::size_t>(valeur.get<long long>());
}

// Throws instead of using a default, because no number could stand for the caller's list. A
// decimal such as 3.0 is refused too.
std::int64_t numeroListe(const json& arguments) {
  const json& numero = arg::membre(arguments, "liste");
  if (!numero.is_number_integer()) throw Echec{Genre::ArgumentInvalide, "Numéro de liste préparée attendu (liste)."};
  return numero.get<std::int64_t>();
}

std::vector<std::string> idsRetires(const json& arguments) {
  std::vector<std::string> ids;
  const json& retirer = arg::membre(arguments, "retirer");
  if (retirer.is_null()) return ids;
  if (!retirer.is_array()) throw Echec{Genre::ArgumentInvalide, "Les fiches retirées doivent former une liste d'ids."};
  for (const auto& id : retirer)
    if (id.is_string()) ids.push_back(id.get<std::string>());
  return ids;
}

const json& fichesRecues(const json& arguments) {
  const json& fiches = arg::membre(arguments, "fiches");
  if (!fiches.is_array() && !fiches.is_object())
    throw Echec{Genre::ArgumentInvalide, "Les fiches doivent former une liste ou une table {cles, lignes}."};
  return fiches;
}

// Le tri courant de la page ; un sens autre que "asc" vaut "desc".
TriListe triDemande(const json& arguments) {
  const json& tri = arg::membre(arguments, "tri");
  // Without a sort object, the column is empty and the direction keeps TriListe's "desc" default.
  if (!tri.is_object()) return {};
  return {arg::texte(tri, "colonne"), arg::texte(tri, "sens", "desc") == "asc" ? "asc" : "desc"};
}

}  // namespace

EtatVue etatDemande(const json& arguments) {
  EtatVue etat;
  etat.recherche = arg::texte(arguments, "recherche");
  // "TOUS" is the value fichesMontrees takes as no status filter.
  etat.filtre = arg::texte(arguments, "filtre", "TOUS");
  TriListe tri = triDemande(arguments);
  etat.colonneTri = std::move(tri.colonne);
  etat.sens = std::move(tri.sens);
  return etat;
}

DemandeVue demandeVue(const json& arguments) {
  DemandeVue demande;
  demande.etat = etatDemande(arguments);
  demande.devise = arg::devise(arguments);
  demande.peutEcrire = arg::booleen(arguments, "peutEcrire");
  demande.compact = arg::booleen(arguments, "compact");
  const json& fenetre = arg::membre(arguments, "fenetre");
  demande.debut = entierPositif(fenetre, "debut", 0);
  demande.nombre = std::min(entierPositif(fenetre, "nombre", 50), kFenetreMax);
  demande.alignement = alignement::normaliserReglages(arg::membre(arguments, "alignement"));
  return demande;
}

namespace {

json opPreparerListe(const json& arguments) {
  const auto& m = arg::module(arguments);
  return {{"liste", listesPreparees().preparer(m, fichesRecues(arguments), arg::booleen(arguments, "formation"))}};
}

json opPoserDansListe(const json& arguments) {
  const std::int64_t numero = numeroListe(arguments);
  const json& fiches = arg::membre(arguments, "fiches");
  if (!listesPreparees().poser(numero, fiches.is_null() ? json::array() : fichesRecues(arguments),
                               idsRetires(arguments)))
    throw Echec{Genre::ArgumentInvalide, kMessageListeInconnue};
  return nullptr;
}

json opVueListe(const json& arguments) {
  auto vue = listesPreparees().vue(numeroListe(arguments), demandeVue(arguments));
  if (!vue) throw Echec{Genre::ArgumentInvalide, kMessageListeInconnue};
  return std::move(*vue);
}

json opIdsListe(const json& arguments) {
  auto ids = listesPreparees().ids(numeroListe(arguments), etatDemande(arguments));
  if (!ids) throw Echec{Genre::ArgumentInvalide, kMessageListeInconnue};
  return *ids;
}

json opLibererListe(const json& arguments) {
  // Erasing an unknown number does nothing, so a second release gives the same null answer.
  listesPreparees().liberer(numeroListe(arguments));
  return nullptr;
}

json opEcranModule(const json& arguments) {
  const auto& m = arg::module(arguments);
  return {{"evenementRetour", navigation::kEvenementModule},
          {"clesPreferences",
           {{"alignement", alignement::kClePreferenceAlignement},
            {"orientation", alignement::kClePreferenceOrientation},
            {"brouillon", cleBrouillon(m.id, arg::booleen(arguments, "formation"))}}}};
}

json opDispositionListe(const json& arguments) {
  const json& largeur = arg::membre(arguments, "largeur");
  // Whole and decimal widths are both accepted.
  if (!largeur.is_number()) throw Echec{Genre::ArgumentInvalide, "Largeur de fenêtre attendue (largeur)."};
  const DispositionListe d = dispositionListe(largeur.get<double>(), arg::booleen(arguments, "modeAlignement"));
  return {{"compacte", d.compacte}, {"formulaireLarge", d.formulaireLarge}};
}

json opTriSuivant(const json& arguments) {
  // With no current sort, the empty column differs from the one clicked, so the first click gives
  // "asc" and the second, sent back with that sort, gives "desc".
  const TriListe suivant = triSuivant(triDemande(arguments), arg::texte(arguments, "colonne"));
  return {{"colonne", suivant.colonne}, {"sens", suivant.sens}};
}

json opFicheDetaillee(const json& arguments) {
  const auto& m = arg::module(arguments);
  const json& fiche = arg::membre(arguments, "fiche");
  if (!fiche.is_object()) throw Echec{Genre::ArgumentInvalide, "La fiche doit être un objet."};
  return ficheDetaillee(m, fiche, arg::devise(arguments));
}

}  // namespace

// Opérations de la liste d'un module, réunies aux autres par core/api/operations.cpp (lecture des
// arguments et refus communs décrits là). Les listes préparées restent gardées par le noyau pour la
// page d'un appel à l'autre (core/liste/listes_preparees.h, core/api/appel.h).
//
// | Opération          | Arguments | Résultat                                               |
// |--------------------|-----------|--------------------------------------------------------|
// | preparer_liste     | {moduleId, formation?, fiches (objets ou table {cles, lignes})} | {liste} : numéro de la liste préparée, à garder par la page |
// | poser_dans_liste   | {liste, fiches? (objets ou table), retirer? (ids)} | null ; fiches posées (remplacent celles du même id) et ids retirés de la liste préparée |
// | vue_liste          | {liste, recherche, filtre, tri:{colonne, sens}, peutEcrire, compact, fenetre:{debut, nombre}, alignement?, devise?} | {nombreCharge, nombre, entete, indicateurs, filtres, vide, colonnes (rôle code|nom|valeur ; plusLong d'un code ou d'un statut en liste large), lignes ({rang, id, libelle, exemple, cellules}), totaux, marges?} ; liste inconnue : "Liste préparée inconnue ou libérée : rechargez la liste." |
// | ids_liste          | {liste, recherche, filtre, tri} | ids des fiches montrées, dans l'ordre de la liste |
// | liberer_liste      | {liste}   | null ; la liste n'est plus gardée                      |
// | ecran_module       | {moduleId, formation?} | {evenementRetour, clesPreferences:{alignement, orientation, brouillon}} |
// | disposition_liste  | {largeur, modeAlignement?} | {compacte, formulaireLarge}                      |
// | tri_suivant        | {tri:{colonne, sens}, colonne} | tri après un clic sur le titre de la colonne    |
// | fiche_detaillee    | {moduleId, fiche, devise?} | {titre, version, libelle, statut, lignes de paires} |
const noyau::TableOperations& operationsListe() {
  static const noyau::TableOperations table = {
      {"preparer_liste", opPreparerListe},
      {"poser_dans_liste", opPoserDansListe},
      {"vue_liste", opVueListe},
      {"ids_liste", opIdsListe},
      {"liberer_liste", opLibererListe},
      {"ecran_module", opEcranModule},
      {"disposition_liste", opDispositionListe},
      {"tri_suivant", opTriSuivant},
      {"fiche_detaillee", opFicheDetaillee},
  };
  return table;
}

}  // namespace natavia::liste
