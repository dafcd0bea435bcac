// Opérations de fiches : enregistrement, suppression groupée et tombstones.
#include <algorithm>

#include "core/fiches/fiche.h"
#include "core/fiches/tombstones.h"
#include "core/modules/modules.h"
#include "store/json_texte.h"
#include "store/magasin.h"
#include "store/schema.h"

namespace natavia::magasin {

namespace {

// The schema's triggers on `meta` name this same key, so each write of the list also files a row
// in `changements`. Under another key, tombstone writes would no longer advance the store's
// revision.
constexpr const char* kCleTombstones = "tombstones_sync";
// Fiches par transaction d'un import : une seule synchronisation du disque par lot.
constexpr std::size_t kTailleLot = 500;

Echec tableDeModuleInconnue(const std::string& table) {
  return Echec{Genre::Introuvable, "Table de module inconnue : « " + table + " »."};
}

}  // namespace

// `enregistrerFiches` calls this while already holding `verrou_`, so the mutex must stay
// re-entrant. The stored record is read inside the transaction that writes the new one, so no
// other writer can slip in between.
Resultat<json> Magasin::enregistrerFiche(const std::string& table, const json& fiche, const std::string& utilisateur,
                                         bool formation, std::optional<std::int64_t> versionBase) {
  if (!estTableModule(table)) return tableDeModuleInconnue(table);
  if (!fiche.is_object()) return Echec{Genre::ArgumentInvalide, "Enregistrement refusé : la fiche doit être un objet."};
  std::lock_guard garde(verrou_);
  const std::string maintenant = maintenantIso();
  auto id = fiches::texteNonVide(fiche, "id");
  if (!id) {
    auto neuf = nouvelUuid();
    if (!neuf) return neuf.echec();
    id = *neuf;
  }
  // A caller that wants its retries recognised must send the same `op_uuid` each time; one drawn
  // here is new on each call.
  auto operation = fiches::texteNonVide(fiche, "op_uuid");
  if (!operation) {
    auto neuf = nouvelUuid();
    if (!neuf) return neuf.echec();
    operation = *neuf;
  }
  return enTransaction([&]() -> Resultat<json> {
    auto stockee = lireDocument(table, *id);
    if (!stockee) return stockee.echec();
    // Tested before the checks and the build below: a replay gets the stored record back, with no
    // write and no second journal entry.
    if (*stockee && fiches::estRejeu(**stockee, *operation)) return **stockee;
    if (auto r = fiches::controlerMelangeFormation(stockee->value_or(json()), formation); !r) return r.echec();
    json nouvelle =
        fiches::construireFiche(stockee->value_or(json()), fiche, *id, *operation, maintenant, formation, versionBase);
    if (auto r = ecrireDocument(table, nouvelle); !r) return r.echec();
    // A training record is written alone: it leaves the tombstones untouched and adds nothing to
    // the journal.
    if (!formation) {
      // Saving under an id that was deleted earlier brings the record back, so its tombstone has
      // to go in the same transaction.
      if (auto r = retirerTombstoneSiPresent(table, *id); !r) return r.echec();
      auto entree =
          ajouterEntreeJournal(utilisateur, fiches::actionEnregistrement(stockee->has_value()),
                               fiches::cibleFiche(table, *id), fiches::detailsVersion(fiches::versionDe(nouvelle)));
      if (!entree) return entree.echec();
    }
    return nouvelle;
  });
}

// Success here does not mean that all records were saved: refusals come back in `refus`, each with
// its index in the received list.
Resultat<Magasin::BilanEnregistrements> Magasin::enregistrerFiches(const std::string& table, const json& fiches,
                                                                   const std::string& utilisateur, bool formation) {
  if (!estTableModule(table)) return tableDeModuleInconnue(table);
  if (!fiches.is_array())
    return Echec{Genre::ArgumentInvalide, "Enregistrement refusé : une liste de fiches est attendue."};
  std::lock_guard garde(verrou_);
  BilanEnregistrements bilan;
  // With 1200 records the ranges are [0, 500), [500, 1000) and [1000, 1200); `fin` stops the last
  // one at the end of the list. An empty list opens no transaction.
  for (std::size_t debut = 0; debut < fiches.size(); debut += kTailleLot) {
    const std::size_t fin = std::min(fiches.size(), debut + kTailleLot);
    auto lot = enTransaction([&]() -> Resultat<BilanEnregistrements> {
      // Counted apart and added to `bilan` only once the batch has succeeded, so a cancelled batch
      // never reports its records as saved.
      BilanEnregistrements partiel;
      for (std::size_t i = debut; i < fin; ++i) {
        // Chaque fiche est un point de reprise : son échec n'annule qu'elle.
        auto r = enregistrerFiche(table, fiches[i], utilisateur, formation);
        if (r)
          ++partiel.enregistrees;
        else
          partiel.refus.emplace_back(i, r.erreur());
      }
      return partiel;
    });
    // If the second batch of 1200 records fails, indexes 500 to 1199 are refused with the batch's
    // error, while the first 500 stay saved. The batch's own partial refusals are dropped, so no
    // index appears twice.
    if (!lot) {
      // Lot annulé (disque, verrou) : ses fiches et les suivantes ne sont pas écrites.
      for (std::size_t i = debut; i < fiches.size(); ++i) bilan.refus.emplace_back(i, lot.erreur());
      return bilan;
    }
    bilan.enregistrees += lot->enregistrees;
    bilan.refus.insert(bilan.refus.end(), lot->refus.begin(), lot->refus.end());
  }
  return bilan;
}

Statut Magasin::retirerTombstoneSiPresent(const std::string& table, const std::string& id) {
  auto texte = lireLigneCle("meta", kCleTombstones);
  if (!texte) return texte.echec();
  // Un id absent du texte brut n'a pas de tombstone : on évite d'analyser
  // jusqu'à 2000 entrées à chaque enregistrement.
  if (!*texte || (*texte)->find(enTexteJson(id)) == std::string::npos) return {};
  // Finding the id in the raw text is only a hint, since it may belong to another table; the table
  // and id pair decides below.
  auto liste = depuisTexteJson(**texte);
  if (!liste || !liste->is_array()) return {};
  // Nothing removed means nothing written, which keeps the revision from moving for no change.
  if (!fiches::retirerTombstone(*liste, table, id)) return {};
  return ecrireMeta(kCleTombstones, *liste);
}

// Documents, tombstones and journal entry succeed or fail together. The result is the number of
// ids received, so an id given twice counts twice.
Resultat<std::size_t> Magasin::supprimerFiches(const std::string& table, const std::vector<std::string>& ids,
                                               const std::string& utilisateur) {
  if (!estTableModule(table)) return tableDeModuleInconnue(table);
  if (ids.empty()) return std::size_t{0};
  std::lock_guard garde(verrou_);
  const std::string maintenant = maintenantIso();
  return enTransaction([&]() -> Resultat<std::size_t> {
    if (auto r = supprimerDocuments(table, ids); !r) return r.echec();
    json nouvelles = json::array();
    for (const auto& id : ids) nouvelles.push_back(fiches::tombstone(table, id, maintenant, utilisateur));
    if (auto r = fusionnerTombstones(nouvelles); !r) return r.echec();
    auto entree = ajouterEntreeJournal(utilisateur, "SUPPRESSION_GROUPEE", table, fiches::detailsNombre(ids.size()));
    if (!entree) return entree.echec();
    return ids.size();
  });
}

Resultat<json> Magasin::lireTombstones() {
  auto valeur = lireMeta(kCleTombstones);
  if (!valeur) return valeur.echec();
  return fiches::lireListeTombstones(valeur->value_or(json()));
}

// Called from `supprimerFiches`, this transaction nests in the one already open, and a later
// failure there undoes the merge too.
Resultat<json> Magasin::fusionnerTombstones(const json& nouvelles) {
  return enTransaction([&]() -> Resultat<json> {
    auto stockee = lireTombstones();
    if (!stockee) return stockee;
    json fusion = fiches::fusionnerListeTombstones(*stockee, nouvelles);
    if (auto r = ecrireMeta(kCleTombstones, fusion); !r) return r.echec();
    return fusion;
  });
}

Resultat<json> Magasin::compterFiches(bool formation) {
  std::lock_guard garde(verrou_);
  json compteurs = json::object();
  // The `CASE` tests `json_valid` first because `json_type` raises an error on malformed text. `IS
  // NOT 'true'` also counts records without `est_formation`, where `json_type` gives NULL; `<>`
  // would leave them out.
  for (const auto& module : modules::definitionsModules()) {
    // Un document qui n'est pas une fiche n'est pas compté, comme il n'est pas lu.
    auto comptage = connexion_.preparer("SELECT COUNT(*) FROM \"" + module.table +
                                        "\" WHERE CASE WHEN json_valid(doc) THEN json_type(doc) = 'object' AND "
                                        "json_type(doc, '$.est_formation') " +
                                        (formation ? "IS 'true'" : "IS NOT 'true'") + " ELSE 0 END;");
    if (!comptage) return comptage.echec();
    auto ligne = comptage->etape();
    if (!ligne) return ligne.echec();
    compteurs[module.id] = *ligne ? comptage->entier(0) : 0;
  }
  return compteurs;
}

}  // namespace natavia::magasin
