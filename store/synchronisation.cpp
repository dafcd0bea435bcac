// Paquets de synchronisation : instantané à exporter, import appliqué en une seule
// transaction, suppressions reçues et règlement des conflits.
#include "core/fiches/fiche.h"
#include "core/fiches/tombstones.h"
#include "core/lecture/membres.h"
#include "core/modules/modules.h"
#include "core/synchronisation/conflit.h"
#include "store/magasin.h"
#include "store/schema.h"

namespace natavia::magasin {

// All the reads share one enLecture call. The first one that fails returns its own error instead
// of a partly filled snapshot, so a caller that gets a value has the tables, the tombstones and
// the journal head together.
Resultat<Magasin::InstantaneSync> Magasin::instantaneSync() {
  return enLecture([&]() -> Resultat<InstantaneSync> {
    InstantaneSync instantane;
    for (const auto& module : modules::definitionsModules()) {
      auto fiches = lireTable(module.table);
      if (!fiches) return fiches.echec();
      instantane.tables.emplace_back(module.table, std::move(*fiches));
    }
    auto tombstones = lireTombstones();
    if (!tombstones) return tombstones.echec();
    instantane.tombstones = std::move(*tombstones);
    auto tete = teteJournal();
    if (!tete) return tete.echec();
    instantane.tete = *tete;
    return instantane;
  });
}

// Returns the number of rows deleted, not the number of tombstones received: three tombstones of
// which one matches a local row give 1. Anything but a non-empty array gives 0 without opening a
// transaction. importerPaquet calls this from inside its own transaction, so enTransaction is
// entered twice on that path and has to go on supporting it.
Resultat<std::size_t> Magasin::appliquerSuppressions(const json& tombstones, const std::string& utilisateur) {
  if (!tombstones.is_array() || tombstones.empty()) return std::size_t{0};
  return enTransaction([&]() -> Resultat<std::size_t> {
    std::size_t supprimees = 0;
    for (const auto& t : tombstones) {
      const std::string table = lecture::texteDe(t, "table");
      const std::string id = lecture::texteDe(t, "id");
      // The table name is concatenated into the SQL below because SQLite cannot bind an
      // identifier, so this check has to stay ahead of the statement. An entry it rejects is
      // skipped without failing the rest of the batch.
      if (id.empty() || !estTableModule(table)) continue;
      // La suppression l'emporte, quelles que soient la version et la date de la fiche locale.
      auto suppression = connexion_.preparerGardee("DELETE FROM \"" + table + "\" WHERE id = ?1;");
      if (!suppression) return suppression.echec();
      (**suppression).lier(1, id);
      if (auto r = (**suppression).executer(); !r) return r.echec();
      // sqlite3_changes describes the latest completed write on the connection, so it must be read
      // before any other statement runs. It adds 0 when the id has no local row.
      supprimees += static_cast<std::size_t>(sqlite3_changes(connexion_.brute()));
    }
    // The whole received list is passed on, including tombstones that deleted nothing here.
    if (auto r = fusionnerTombstones(tombstones); !r) return r.echec();
    if (supprimees > 0) {
      auto entree =
          ajouterEntreeJournal(utilisateur, "SYNC_TOMBSTONES", "sync_locale", fiches::detailsNombre(supprimees));
      if (!entree) return entree.echec();
    }
    return supprimees;
  });
}

// Deletions are applied first, so the comparison below reads tables from which those rows are
// already gone. Each failure leaves through the lambda of the one transaction that covers the
// whole packet.
Resultat<Magasin::ResultatImport> Magasin::importerPaquet(const synchronisation::PaquetLu& paquet,
                                                          const std::string& utilisateur) {
  return enTransaction([&]() -> Resultat<ResultatImport> {
    ResultatImport resultat;
    auto supprimes = appliquerSuppressions(paquet.tombstones, utilisateur);
    if (!supprimes) return supprimes.echec();
    resultat.bilan.supprimes = *supprimes;
    for (const auto& [table, entrantes] : paquet.tables) {
      auto locales = lireTable(table);
      if (!locales) return locales.echec();
      auto comparaison = synchronisation::comparerLignes(*locales, entrantes, table);
      // Added and replaced rows are written here, while conflicting ones are only counted and
      // handed back for a later choice through reglerConflit.
      if (auto r = ecrireDocuments(table, comparaison.ajoutes); !r) return r.echec();
      if (auto r = ecrireDocuments(table, comparaison.remplaces); !r) return r.echec();
      resultat.bilan.ajoutes += comparaison.ajoutes.size();
      resultat.bilan.remplaces += comparaison.remplaces.size();
      resultat.bilan.conflits += comparaison.conflits.size();
      for (auto& conflit : comparaison.conflits) resultat.conflits.push_back(std::move(conflit));
    }
    return resultat;
  });
}

Resultat<synchronisation::Reglement> Magasin::reglerConflit(const json& conflit, const std::string& choix,
                                                            const std::string& utilisateur) {
  // The identifier and the settlement are prepared before the transaction opens, so an unreadable
  // conflict is refused before anything is written.
  auto op = nouvelUuid();
  if (!op) return op.echec();
  auto reglement = synchronisation::reglerConflit(conflit, choix, *op, maintenantIso());
  if (!reglement) return Echec{Genre::ArgumentInvalide, "Conflit illisible : aucune version n'a été écrite."};
  return enTransaction([&]() -> Resultat<synchronisation::Reglement> {
    // conflit is const, so operator[] cannot create a missing key: "table" must be present and
    // hold a string by this point. The record and its journal entry are written in the same
    // transaction.
    if (auto r = ecrireDocument(conflit["table"].get<std::string>(), reglement->fiche); !r) return r.echec();
    auto entree = ajouterEntreeJournal(utilisateur, reglement->action, reglement->cible, reglement->details);
    if (!entree) return entree.echec();
    return *reglement;
  });
}

}  // namespace natavia::magasin
