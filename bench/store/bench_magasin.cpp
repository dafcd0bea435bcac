// Coût d'un enregistrement (fiche + entrée de journal, une transaction, fsync réel)
// sur une table de 10 000 fiches, comparé à une insertion SQLite nue du même JSON
// avec les mêmes réglages de durabilité (compteur rapport_sur_nue, les deux mesures
// venant de la même exécution) ; import CSV de 5 000 lignes comparé à 5 000 insertions
// nues en une transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/store/outils_bench.h"
#include "core/csv/csv.h"
#include "core/modules/modules.h"
#include "store/magasin.h"

namespace {

using natavia::magasin::Magasin;
using json = nlohmann::json;
namespace fs = std::filesystem;
using natavia::mesures::Dossier;
using natavia::mesures::ficheType;

constexpr int kFichesExistantes = 10000;
const std::string kTable = "consultations_prenatales";

double medianeInsertionNueMs = 0;

double mediane(std::vector<double> valeurs) {
  if (valeurs.empty()) return 0;
  std::sort(valeurs.begin(), valeurs.end());
  return valeurs[valeurs.size() / 2];
}

// Chronomètre chaque itération : la médiane est le chiffre suivi, pas la moyenne.
template <class F>
double mesurerMediane(benchmark::State& state, F&& operation) {
  std::vector<double> durees;
  for (auto _ : state) {
    const auto debut = std::chrono::steady_clock::now();
    operation();
    const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
    state.SetIterationTime(duree.count());
    durees.push_back(duree.count() * 1000);
  }
  const double m = mediane(durees);
  state.counters["mediane_ms"] = m;
  return m;
}

void BM_InsertionSqliteNue(benchmark::State& state) {
  Dossier dossier;
  sqlite3* db = nullptr;
  sqlite3_open((dossier.chemin / "nue.sqlite3").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
               "CREATE TABLE t (id TEXT PRIMARY KEY NOT NULL, doc TEXT NOT NULL);",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insertion = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t (id, doc) VALUES (?1, ?2);", -1, &insertion, nullptr);
  auto inserer = [&](const std::string& id, const std::string& doc) {
    sqlite3_bind_text(insertion, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insertion, 2, doc.c_str(), -1, SQLITE_TRANSIENT);
    const int code = sqlite3_step(insertion);
    sqlite3_reset(insertion);
    return code == SQLITE_DONE;
  };
  sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
  for (int i = 0; i < kFichesExistantes; ++i) inserer("pre-" + std::to_string(i), ficheType(i).dump());
  sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
  int n = 0;
  medianeInsertionNueMs = mesurerMediane(state, [&] {
    // Le même document que celui que le magasin stocke, champs communs compris.
    json fiche = ficheType(n);
    fiche["id"] = "00000000-0000-4000-8000-" + std::to_string(100000000000 + n);
    fiche["op_uuid"] = "00000000-0000-4000-8000-" + std::to_string(200000000000 + n);
    fiche["version_enregistrement"] = 1;
    fiche["cree_le"] = fiche["modifie_le"] = "2026-11-30T08:15:02.123Z";
    fiche["est_formation"] = false;
    ++n;
    if (!inserer(fiche["id"], fiche.dump())) state.SkipWithError("échec");
  });
  sqlite3_finalize(insertion);
  sqlite3_close(db);
}
BENCHMARK(BM_InsertionSqliteNue)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_EnregistrementFicheAvecJournal(benchmark::State& state) {
  Dossier dossier;
  auto ouvert = Magasin::ouvrir(dossier.chemin);
  if (!ouvert) return state.SkipWithError(ouvert.erreur().c_str());
  auto& magasin = **ouvert;
  json prealables = json::array();
  for (int i = 0; i < kFichesExistantes; ++i) {
    json fiche = ficheType(i);
    fiche["id"] = "pre-" + std::to_string(i);
    prealables.push_back(std::move(fiche));
  }
  if (!magasin.ecrireDocuments(kTable, prealables)) return state.SkipWithError("préremplissage impossible");
  int n = 0;
  const double medianeMs = mesurerMediane(state, [&] {
    if (!magasin.enregistrerFiche(kTable, ficheType(n++), "proprietaire")) state.SkipWithError("échec");
  });
  if (medianeInsertionNueMs > 0) state.counters["rapport_sur_nue"] = medianeMs / medianeInsertionNueMs;
}
BENCHMARK(BM_EnregistrementFicheAvecJournal)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

constexpr int kLignesImport = 5000;
double insertionNue5000Ms = 0;

// Base de l'import : 5 000 documents insérés nus dans une seule transaction.
void BM_Insertion5000Nue(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Dossier dossier;
    sqlite3* db = nullptr;
    sqlite3_open((dossier.chemin / "nue.sqlite3").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; CREATE TABLE t (id TEXT PRIMARY KEY, doc TEXT);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insertion = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t (id, doc) VALUES (?1, ?2);", -1, &insertion, nullptr);
    state.ResumeTiming();
    const auto debut = std::chrono::steady_clock::now();
    sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr);
    for (int i = 0; i < kLignesImport; ++i) {
      const std::string id = "id-" + std::to_string(i);
      const std::string doc = ficheType(i).dump();
      sqlite3_bind_text(insertion, 1, id.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insertion, 2, doc.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(insertion);
      sqlite3_reset(insertion);
    }
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    insertionNue5000Ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
    state.PauseTiming();
    sqlite3_finalize(insertion);
    sqlite3_close(db);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Insertion5000Nue)->Iterations(3)->Unit(benchmark::kMillisecond);

// Import d'un fichier CSV de 5 000 lignes (lecture par le noyau, écriture par lots
// avec journal) : objectif ≤ 2 s.
void BM_ImportCsv5000Lignes(benchmark::State& state) {
  json fiches = json::array();
  for (int i = 0; i < kLignesImport; ++i) fiches.push_back(ficheType(i));
  const auto& module = *natavia::modules::trouverModuleParId("module1");
  const std::string texte = natavia::csv::texteExport(module, fiches);
  double dureeMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Dossier dossier;
    auto ouvert = Magasin::ouvrir(dossier.chemin);
    if (!ouvert) return state.SkipWithError(ouvert.erreur().c_str());
    state.ResumeTiming();
    const auto debut = std::chrono::steady_clock::now();
    const auto lecture = natavia::csv::lireImport(module, texte, {1764672004821LL, 2026, 12, 2});
    auto bilan = (*ouvert)->enregistrerFiches(module.table, lecture.fiches, "proprietaire");
    dureeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
    if (!bilan || bilan->enregistrees != kLignesImport) state.SkipWithError("import incomplet");
    state.PauseTiming();
    ouvert->reset();
    state.ResumeTiming();
  }
  state.counters["objectif_2s_tenu"] = dureeMs <= 2000 ? 1 : 0;
  if (insertionNue5000Ms > 0) state.counters["rapport_sur_nue"] = dureeMs / insertionNue5000Ms;
}
BENCHMARK(BM_ImportCsv5000Lignes)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
