/*
 * Turns a synchronisation conflict into the content of a side-by-side dialogue, then into the
 * record that settles it. The view gathers the keys of both sides, renders each value as text and
 * marks the rows whose texts differ. It tolerates missing sides, whereas settling refuses a
 * malformed conflict before building anything. Both paths read versions through the same function,
 * so the column headings and the new version rest on the same numbers. Nothing is stored here: the
 * caller receives plain values.
 */
#include "core/synchronisation/conflit.h"

#include <algorithm>
#include <vector>

#include "core/fiches/fiche.h"
#include "core/formulaire/nombres.h"
#include "core/lecture/membres.h"
#include "core/modules/modules.h"

namespace natavia::synchronisation {

using lecture::texteDe;

namespace {

constexpr const char* kChampsCommuns[] = {
    "id", "op_uuid", "cree_le", "modifie_le", "version_enregistrement", "est_exemple", "est_formation"};

bool estChampCommun(const std::string& cle) {
  // The key must stay a std::string: it is compared by content with each entry, where two char
  // pointers would be compared by address.
  return std::find(std::begin(kChampsCommuns), std::end(kChampsCommuns), cle) != std::end(kChampsCommuns);
}

// Un champ absent se montre d'un tiret, pour qu'on le voie manquer d'un côté.
std::string texteDuChamp(const json& fiche, const std::string& cle) {
  auto it = fiche.find(cle);
  // An absent field and an explicit null give the same dash, so a row with one on each side is not
  // marked as different.
  if (it == fiche.end() || it->is_null()) return "—";
  return formulaire::valeurEnTexte(*it);
}

// L'ordre d'écriture des clés se perd à la lecture : celui des champs du module
// d'abord, puis les autres clés.
std::vector<std::string> clesOrdonnees(const json& local, const json& distant, const modules::DefinitionModule* m) {
  std::vector<std::string> cles;
  auto ajouter = [&](const std::string& cle) {
    // Dropping keys already listed lets the three passes below overlap: a module field present on
    // both sides gives one row, at its module position.
    if (!estChampCommun(cle) && std::find(cles.begin(), cles.end(), cle) == cles.end()) cles.push_back(cle);
  };
  if (m) {
    for (const auto& champ : m->champs) {
      if (local.contains(champ.cle) || distant.contains(champ.cle)) ajouter(champ.cle);
    }
  }
  for (const auto& [cle, valeur] : local.items()) ajouter(cle);
  for (const auto& [cle, valeur] : distant.items()) ajouter(cle);
  return cles;
}

}  // namespace

std::int64_t versionAffichee(const json& fiche) {
  // The outer maximum also raises a stored 0 or negative number to 1.
  return std::max<std::int64_t>(1, lecture::entierDe(fiche, "version_enregistrement", 1));
}

json vueConflit(const json& conflit, std::size_t restants) {
  const std::string table = texteDe(conflit, "table");
  const std::string id = texteDe(conflit, "id");
  const json vide = json::object();
  // The reference binds to the conflict itself or to the empty object above, without a copy, so
  // both must outlive it. A missing side then shows dashes throughout and version 1.
  const json& local = conflit.contains("local") && conflit["local"].is_object() ? conflit["local"] : vide;
  const json& distant = conflit.contains("distant") && conflit["distant"].is_object() ? conflit["distant"] : vide;
  const auto* module = modules::trouverModuleParTable(table);
  json lignes = json::array();
  for (const auto& cle : clesOrdonnees(local, distant, module)) {
    // Without a known module or field, the raw key serves as the label, so the value still
    // appears.
    const auto* champ = module ? modules::trouverChamp(*module, cle) : nullptr;
    const std::string a = texteDuChamp(local, cle);
    const std::string b = texteDuChamp(distant, cle);
    lignes.push_back(
        {{"cle", cle}, {"libelle", champ ? champ->libelle : cle}, {"local", a}, {"distant", b}, {"differe", a != b}});
  }
  // Any other source, even a missing one, gets the local package badge.
  const bool wifi = texteDe(conflit, "source") == "wifi";
  return {
      {"annonce", "Résolution de conflit de synchronisation"},
      {"titre",
       "Conflit de synchronisation (" + std::to_string(restants) + " restant" + (restants > 1 ? "s" : "") + ")"},
      {"module", "Module : " + (module ? module->nom : table)},
      {"fiche", " · Fiche " + id.substr(0, 12)},
      {"badge", wifi ? "Conflit Wi-Fi (HTTP 409)" : "Conflit paquet local (.json)"},
      {"reporter", "Reporter"},
      {"texte",
       "Cette fiche a été modifiée en parallèle sur deux appareils. Comparez les champs ci-dessous et choisissez la "
       "version à conserver : aucune donnée n'est écrasée silencieusement."},
      {"colonnes",
       {"Champ", "Ma version locale (v" + std::to_string(versionAffichee(local)) + ")",
        "Version distante / Maître (v" + std::to_string(versionAffichee(distant)) + ")"}},
      {"lignes", std::move(lignes)},
      {"prendreDistante", "Prendre la version distante"},
      {"garderLocale", "Garder ma version locale"},
  };
}

std::optional<Reglement> reglerConflit(const json& conflit, const std::string& choix, const std::string& opUuid,
                                       const std::string& maintenant) {
  if (!conflit.is_object() || (choix != "local" && choix != "distant")) return std::nullopt;
  const std::string table = texteDe(conflit, "table");
  const std::string id = texteDe(conflit, "id");
  if (!modules::trouverModuleParTable(table) || id.empty()) return std::nullopt;
  // Both sides are checked, even the one not chosen, because both versions are read below and
  // indexing a const object requires the key to exist.
  for (const char* cote : {"local", "distant"}) {
    auto it = conflit.find(cote);
    if (it == conflit.end() || !it->is_object() || texteDe(*it, "id") != id) return std::nullopt;
  }
  // Exceeds both sides whichever is kept: local 3 and remote 5 give 6, even when local wins. A
  // package comparison then sees a larger version and replaces either old copy.
  const std::int64_t version = std::max(versionAffichee(conflit["local"]), versionAffichee(conflit["distant"])) + 1;
  Reglement r;
  r.fiche = conflit[choix];
  // These three fields overwrite those copied from the chosen side; all its other fields stay as
  // they were.
  r.fiche["version_enregistrement"] = version;
  r.fiche["op_uuid"] = opUuid;
  r.fiche["modifie_le"] = maintenant;
  const bool local = choix == "local";
  r.action = local ? "CONFLIT_RESOLU_LOCAL" : "CONFLIT_RESOLU_DISTANT";
  r.cible = fiches::cibleFiche(table, id);
  r.details = fiches::detailsVersion(version);
  r.message = "Conflit résolu sur " + id.substr(0, 10) + " (" +
              (local ? "version locale conservée" : "version distante appliquée") + ").";
  return r;
}

}  // namespace natavia::synchronisation
