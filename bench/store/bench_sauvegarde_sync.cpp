// Sauvegarde et synchronisation sur 10 000 fiches (environ 5 Mo de JSON), chaque coût
// rapporté à une base mesurée dans la même exécution :
// - dérivation PBKDF2 à 600 000 itérations, seule ;
// - export hors dérivation (instantané, charge, AES-GCM, enveloppe) contre la seule
//   sérialisation compacte des mêmes fiches ; taille du fichier ;
// - restauration hors dérivation, lue en flux depuis le fichier comme le fait l'hôte (examen
//   sans écriture, puis écriture), contre 10 000 insertions SQLite nues en une transaction ;
// - import d'un paquet de 10 000 fiches dont la moitié changée, dans un magasin de
//   10 000, contre les mêmes insertions nues ;
// - vérification d'un journal de 100 000 entrées avec les deux contrôles de tête, contre
//   la seule lecture de ses lignes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <memory>

#include "bench/store/outils_bench.h"
#include "core/modules/modules.h"
#include "core/sauvegarde/charge.h"
#include "core/synchronisation/paquet.h"
#include "crypto/derivation.h"
#include "store/chiffrement_sauvegarde.h"
#include "store/magasin.h"

namespace {

using natavia::magasin::Magasin;
using natavia::mesures::BaseNue;
using natavia::mesures::Dossier;
using json = nlohmann::json;
using Horloge = std::chrono::steady_clock;

// A multiple of the five tables, which gives 2000 records each. The checks on restoration and
// import compare their counts with this number.
constexpr int kFiches = 10000;
// The same phrase encrypts the backup and reads it back, and is also the one used to time the
// derivation.
const std::string kPhrase = "phrase des mesures";

// Milliseconds with their fraction, on a clock that never goes backwards even if the system time
// is changed.
double ms(Horloge::time_point debut) {
  return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
}

// 10 000 fiches réparties sur les cinq tables, avec leurs champs communs.
std::vector<std::pair<std::string, json>> fichesReparties() {
  std::vector<std::pair<std::string, json>> tables;
  for (const auto& module : natavia::modules::definitionsModules()) tables.emplace_back(module.table, json::array());
  // The index runs across all the tables, so ids stay unique overall: with five tables, record 7
  // goes to the third one as fiche-7.
  for (int i = 0; i < kFiches; ++i) {
    tables[static_cast<std::size_t>(i) % tables.size()].second.push_back(
        natavia::mesures::ficheComplete(i, "fiche-" + std::to_string(i), "op-" + std::to_string(i)));
  }
  return tables;
}

// Returns null if the opening or any write fails, and each caller then skips its measurement.
// Callers declare the Dossier before the store, so the store is destroyed first.
std::unique_ptr<Magasin> magasinRempli(const Dossier& dossier,
                                       const std::vector<std::pair<std::string, json>>& tables) {
  auto ouvert = Magasin::ouvrir(dossier.chemin);
  if (!ouvert) return nullptr;
  for (const auto& [table, fiches] : tables) {
    if (!(*ouvert)->ecrireDocuments(table, fiches)) return nullptr;
  }
  return std::move(ouvert).valeur();
}

// Reference times, each overwritten at every iteration so that the last one remains. The
// measurements that use them are registered after those that set them. A reference not measured
// stays at 0, and the ratios that would divide by it are then left out.
double derivationMs = 0;
double serialisationMs = 0;
double insertionNueMs = 0;
double lectureJournalMs = 0;

void BM_DerivationCle600000(benchmark::State& state) {
  const std::vector<std::uint8_t> sel(16, 7);
  for (auto _ : state) {
    const auto debut = Horloge::now();
    benchmark::DoNotOptimize(natavia::crypto::deriverCleAes(kPhrase, sel));
    derivationMs = ms(debut);
  }
}
BENCHMARK(BM_DerivationCle600000)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Serialisation10000Fiches(benchmark::State& state) {
  const auto tables = fichesReparties();
  for (auto _ : state) {
    const auto debut = Horloge::now();
    // Adding up the sizes gives the serialised texts a visible use, so the compiler cannot drop
    // the work being timed.
    std::size_t taille = 0;
    for (const auto& [table, fiches] : tables) taille += fiches.dump().size();
    benchmark::DoNotOptimize(taille);
    serialisationMs = ms(debut);
  }
}
BENCHMARK(BM_Serialisation10000Fiches)->Iterations(5)->Unit(benchmark::kMillisecond);

// Une itération de dérivation : le reste de l'export est mesuré, la dérivation à part.
void BM_ExportSauvegarde10000HorsDerivation(benchmark::State& state) {
  Dossier dossier;
  auto magasin = magasinRempli(dossier, fichesReparties());
  if (!magasin) return state.SkipWithError("magasin");
  double duree = 0;
  std::size_t taille = 0;
  for (auto _ : state) {
    const auto debut = Horloge::now();
    auto instantane = magasin->instantaneSauvegarde();
    if (!instantane) return state.SkipWithError("instantané");
    // The tables and the journal head come from the same snapshot, so the payload describes a
    // single state of the store.
    const std::string charge = natavia::sauvegarde::texteCharge("com.orvane.natavia", "2026-11-30T08:15:02.123Z",
                                                                json::object(), instantane->tables, instantane->tete);
    // The last argument is the iteration count: 1 makes the derivation negligible, and its real
    // cost is added back in the counter below.
    auto enveloppe = natavia::magasin::chiffrerSauvegarde(charge, kPhrase, 1);
    if (!enveloppe) return state.SkipWithError("chiffrement");
    duree = ms(debut);
    taille = enveloppe->size();
  }
  state.counters["fichier_Mo"] = static_cast<double>(taille) / 1e6;
  state.counters["export_plus_derivation_ms"] = duree + derivationMs;
  if (serialisationMs > 0) state.counters["rapport_sur_serialisation"] = duree / serialisationMs;
}
BENCHMARK(BM_ExportSauvegarde10000HorsDerivation)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Insertion10000Nue(benchmark::State& state) {
  const auto tables = fichesReparties();
  for (auto _ : state) {
    // The duration returned is the divisor for both the restoration and the import, so this
    // measurement must stay registered ahead of them.
    insertionNueMs = natavia::mesures::insertionsNuesMs(state, [&](BaseNue& base) {
      for (const auto& [table, fiches] : tables) {
        for (const auto& fiche : fiches) base.inserer(fiche["id"], fiche.dump());
      }
    });
  }
}
BENCHMARK(BM_Insertion10000Nue)->Iterations(3)->Unit(benchmark::kMillisecond);

// Les deux passes de l'hôte sur le fichier : examen (déchiffrement et contrôle de toute la
// charge), puis remplacement des tables en une transaction.
void BM_RestaurationSauvegarde10000HorsDerivation(benchmark::State& state) {
  // The backup file lives in its own folder, so it outlasts the source store, which is closed at
  // the end of the block below.
  Dossier dossierFichier;
  const auto fichier = dossierFichier.chemin / "sauvegarde.orvane.json";
  {
    Dossier source;
    auto magasin = magasinRempli(source, fichesReparties());
    if (!magasin) return state.SkipWithError("magasin");
    auto instantane = magasin->instantaneSauvegarde();
    if (!instantane) return state.SkipWithError("instantané");
    auto enveloppe = natavia::magasin::chiffrerSauvegarde(
        natavia::sauvegarde::texteCharge("com.orvane.natavia", "2026-11-30T08:15:02.123Z", json::object(),
                                         instantane->tables, instantane->tete),
        kPhrase, 1);
    if (!enveloppe) return state.SkipWithError("chiffrement");
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before anything reads it.
    std::ofstream(fichier, std::ios::binary) << *enveloppe;
  }
  // Every call opens a new stream at the first byte, which lets the file be read in full twice.
  const natavia::magasin::OuvrirSauvegarde ouvrir = [&] {
    return std::make_unique<std::ifstream>(fichier, std::ios::binary);
  };
  // A receiver that accepts everything and keeps nothing, so the first pass costs only the reading
  // and its checks.
  const natavia::sauvegarde::RecepteurCharge accepter{[](const std::string&) { return true; },
                                                      [](const std::string&, json) { return true; },
                                                      [](json) { return true; }};
  double duree = 0, examen = 0;
  for (auto _ : state) {
    // Each iteration restores into a newly opened store. Opening it and closing it are kept out of
    // the benchmark's timer.
    state.PauseTiming();
    Dossier cible;
    auto magasin = Magasin::ouvrir(cible.chemin);
    if (!magasin) return state.SkipWithError("magasin cible");
    state.ResumeTiming();
    const auto debut = Horloge::now();
    auto bilan = natavia::magasin::parcourirSauvegarde(ouvrir, kPhrase, accepter);
    // The count is checked so that an incomplete reading cannot pass for a fast one.
    if (!bilan || bilan->lignes() != static_cast<std::size_t>(kFiches)) return state.SkipWithError("examen");
    // Both durations start from the same instant, so duree includes examen. If examen were 300 ms
    // and duree 900, the restoration itself would have taken 600.
    examen = ms(debut);
    // The store supplies its own receiver to this function, which runs through the same file again
    // with the same phrase.
    auto restauree = (*magasin)->restaurerSauvegarde(
        [&](const natavia::sauvegarde::RecepteurCharge& r) {
          return natavia::magasin::parcourirSauvegarde(ouvrir, kPhrase, r);
        },
        "proprietaire");
    if (!restauree) return state.SkipWithError("restauration");
    duree = ms(debut);
    state.PauseTiming();
    magasin->reset();
    state.ResumeTiming();
  }
  state.counters["examen_ms"] = examen;
  // The derivation counts twice because the file is read in two passes, each starting from the
  // phrase.
  state.counters["restauration_plus_derivation_ms"] = duree + 2 * derivationMs;
  if (insertionNueMs > 0) state.counters["rapport_sur_nue"] = duree / insertionNueMs;
}
BENCHMARK(BM_RestaurationSauvegarde10000HorsDerivation)->Iterations(3)->Unit(benchmark::kMillisecond);

// Le paquet porte les 10 000 fiches ; une sur deux est en version 2 avec un champ changé.
void BM_ImportPaquet10000DontMoitieChangees(benchmark::State& state) {
  const auto locales = fichesReparties();
  auto recues = locales;
  for (auto& [table, fiches] : recues) {
    // Even positions are changed table by table: 1000 out of 2000 in each of the five, hence the
    // 5000 replacements expected below. The two agree only while each table holds an even number
    // of records: with 10005 in total, 1001 per table would change, or 5005, against an expected
    // 5002.
    for (std::size_t i = 0; i < fiches.size(); i += 2) {
      fiches[i]["version_enregistrement"] = 2;
      fiches[i]["observations"] = "Revue à la maternité partenaire.";
    }
  }
  const std::string texte =
      natavia::synchronisation::textePaquet("NVA-B", "2026-11-30T08:15:02.123Z", recues, json::array(), {});
  double duree = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Dossier dossier;
    auto magasin = magasinRempli(dossier, locales);
    if (!magasin) return state.SkipWithError("magasin");
    state.ResumeTiming();
    const auto debut = Horloge::now();
    // Parsing the text is part of the timed work. lirePaquet returns one of several types, and
    // get_if gives null when it is not a packet that was read.
    auto paquet = natavia::synchronisation::lirePaquet(json::parse(texte));
    auto* lu = std::get_if<natavia::synchronisation::PaquetLu>(&paquet);
    if (!lu) return state.SkipWithError("paquet");
    auto import = magasin->importerPaquet(*lu, "proprietaire");
    if (!import || import->bilan.remplaces != static_cast<std::size_t>(kFiches / 2))
      return state.SkipWithError("import");
    duree = ms(debut);
    state.PauseTiming();
    magasin.reset();
    state.ResumeTiming();
  }
  state.counters["objectif_2s_tenu"] = duree <= 2000 ? 1 : 0;
  if (insertionNueMs > 0) state.counters["rapport_sur_nue"] = duree / insertionNueMs;
}
BENCHMARK(BM_ImportPaquet10000DontMoitieChangees)->Iterations(3)->Unit(benchmark::kMillisecond);

constexpr int kEntreesJournal = 100000;

void BM_VerificationJournalAvecTetes(benchmark::State& state) {
  Dossier dossier;
  auto ouvert = Magasin::ouvrir(dossier.chemin);
  if (!ouvert) return state.SkipWithError(ouvert.erreur().c_str());
  auto& magasin = **ouvert;
  // All the entries are written in a single transaction, so filling the journal does not pay for
  // 100,000 commits. The first entry that fails stops the loop and its error is passed on.
  auto remplissage = magasin.enTransaction([&]() -> natavia::Statut {
    for (int i = 0; i < kEntreesJournal; ++i) {
      auto e = magasin.ajouterEntreeJournal("proprietaire", "MODIFICATION", "table:" + std::to_string(i), "version=2");
      if (!e) return e.echec();
    }
    return {};
  });
  if (!remplissage) return state.SkipWithError(remplissage.erreur().c_str());
  // Base : la seule lecture des lignes du journal, sans empreinte.
  {
    // A separate read-only connection reads the file directly, without going through the store's
    // code.
    sqlite3* db = nullptr;
    sqlite3_open_v2(Magasin::cheminBase(dossier.chemin).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* lecture = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT id, horodatage, utilisateur, action, cible, details, hash_precedent, hash_courant "
                       "FROM journal ORDER BY seq;",
                       -1, &lecture, nullptr);
    const auto debut = Horloge::now();
    std::size_t octets = 0;
    // The column count must follow the SELECT above. Asking for the size of each value makes
    // SQLite actually fetch it.
    while (sqlite3_step(lecture) == SQLITE_ROW) {
      for (int c = 0; c < 8; ++c) octets += static_cast<std::size_t>(sqlite3_column_bytes(lecture, c));
    }
    benchmark::DoNotOptimize(octets);
    lectureJournalMs = ms(debut);
    // The statement is finalised before closing, because sqlite3_close refuses to close a
    // connection that still has one.
    sqlite3_finalize(lecture);
    sqlite3_close(db);
  }
  // The head is read once, before the loop. The journal does not change afterwards, so it holds
  // for every iteration.
  auto tete = magasin.teteJournal();
  if (!tete) return state.SkipWithError(tete.erreur().c_str());
  double duree = 0;
  for (auto _ : state) {
    const auto debut = Horloge::now();
    auto v = magasin.verifierChaineJournal(*tete);
    // An intact chain is not enough: the total must also match, otherwise a shorter journal would
    // give a flattering time.
    if (!v || !v->intact || v->total != static_cast<std::size_t>(kEntreesJournal))
      return state.SkipWithError("vérification inattendue");
    duree = ms(debut);
  }
  state.counters["objectif_1s_tenu"] = duree <= 1000 ? 1 : 0;
  if (lectureJournalMs > 0) state.counters["rapport_sur_lecture"] = duree / lectureJournalMs;
}
BENCHMARK(BM_VerificationJournalAvecTetes)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
