#include "core/liste/operations_liste.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "core/api/arguments.h"
#include "core/api/operations.h"
#include "core/liste/fiche_detaillee.h"
#include "core/liste/registre.h"
#include "core/liste/textes.h"
#include "core/liste/vue_liste.h"

namespace natavia::liste {

namespace {

using json = nlohmann::json;
using noyau::RefusOperation;
namespace arg = noyau::arguments;

constexpr std::size_t kFenetreMax = 500;

struct MemoireRegistre {
  std::mutex verrou;
  std::string moduleId;
  json version;
  bool formation = false;
  std::unique_ptr<Registre> registre;
  std::optional<EtatVue> etatCalcule;  // état dont `ordre` est le résultat
  std::vector<std::size_t> ordre;
};

MemoireRegistre& memoire() {
  static MemoireRegistre m;
  return m;
}

EtatVue etatDemande(const json& arguments) {
  EtatVue etat;
  etat.recherche = arg::texte(arguments, "recherche");
  etat.filtre = arg::texte(arguments, "filtre", "TOUS");
  const json tri = arg::membre(arguments, "tri");
  if (tri.is_object()) {
    etat.colonneTri = arg::texte(tri, "colonne");
    etat.sens = arg::texte(tri, "sens", "desc") == "asc" ? "asc" : "desc";
  }
  return etat;
}

std::size_t entierPositif(const json& objet, const char* cle, std::size_t defaut) {
  const json valeur = arg::membre(objet, cle);
  if (!valeur.is_number_integer() || valeur.get<long long>() < 0) return defaut;
  return static_cast<std::size_t>(valeur.get<long long>());
}

}  // namespace

json opVueListe(const json& arguments) {
  const auto& m = arg::module(arguments);
  const json version = arg::membre(arguments, "versionFiches");
  if (!version.is_string() && !version.is_number_integer())
    throw RefusOperation{"Version des fiches attendue (versionFiches)."};
  const json& fiches = arg::membreSansCopie(arguments, "fiches");
  if (!fiches.is_null() && !fiches.is_array() && !fiches.is_object())
    throw RefusOperation{"Les fiches doivent former une liste ou une table {cles, lignes}."};

  DemandeVue demande;
  demande.etat = etatDemande(arguments);
  demande.devise = arg::devise(arguments);
  demande.peutEcrire = arg::booleen(arguments, "peutEcrire");
  demande.compact = arg::booleen(arguments, "compact");
  const json fenetre = arg::membre(arguments, "fenetre");
  demande.debut = entierPositif(fenetre, "debut", 0);
  demande.nombre = std::min(entierPositif(fenetre, "nombre", 50), kFenetreMax);
  demande.alignement = alignement::normaliserReglages(arg::membre(arguments, "alignement"));

  MemoireRegistre& mem = memoire();
  std::lock_guard<std::mutex> verrou(mem.verrou);
  const bool formation = arg::booleen(arguments, "formation");
  if (!fiches.is_null()) {
    mem.registre = std::make_unique<Registre>(m, fiches, formation);
    mem.moduleId = m.id;
    mem.version = version;
    mem.formation = formation;
    mem.etatCalcule.reset();
  } else if (!mem.registre || mem.moduleId != m.id || mem.version != version || mem.formation != formation) {
    throw RefusOperation{kMessageRegistreAbsent};
  }
  if (!mem.etatCalcule || !(*mem.etatCalcule == demande.etat)) {
    mem.ordre = mem.registre->fichesMontrees(demande.etat);
    mem.etatCalcule = demande.etat;
  }
  return composerVue(*mem.registre, mem.ordre, demande);
}

json opFicheDetaillee(const json& arguments) {
  const auto& m = arg::module(arguments);
  const json fiche = arg::membre(arguments, "fiche");
  if (!fiche.is_object()) throw RefusOperation{"La fiche doit être un objet."};
  return ficheDetaillee(m, fiche, arg::devise(arguments));
}

json opLibelleFiche(const json& arguments) {
  const json id = arg::membre(arguments, "moduleId");
  const auto* m = id.is_null() ? nullptr : &arg::module(arguments);
  return libelleFiche(arg::membre(arguments, "fiche"), m);
}

json opStatutCourt(const json& arguments) { return statutCourt(arg::texte(arguments, "texte")); }

json opCouleurStatut(const json& arguments) { return couleurStatut(arg::texte(arguments, "texte")); }

json opNormaliserRecherche(const json& arguments) { return normaliserRecherche(arg::texte(arguments, "texte")); }

}  // namespace natavia::liste
