// Coût d'un enregistrement (fiche + entrée de journal, une transaction, fsync réel)
// sur une table de 10 000 fiches, comparé à une insertion SQLite nue du même JSON
// avec les mêmes réglages de durabilité (compteur rapport_sur_nue, les deux mesures
// venant de la même exécution) ; import CSV de 5 000 lignes comparé à 5 000 insertions
// nues en une transaction.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/store/outils_bench.h"
#include "core/csv/csv.h"
#include "core/modules/modules.h"
#include "store/magasin.h"

namespace {

using natavia::magasin::Magasin;
using json = nlohmann::json;
using natavia::mesures::BaseNue;
using natavia::mesures::Dossier;
using natavia::mesures::ficheType;
using natavia::mesures::insertionsNuesMs;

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
  BaseNue base(dossier.chemin);
  base.executer("BEGIN;");
  for (int i = 0; i < kFichesExistantes; ++i) base.inserer("pre-" + std::to_string(i), ficheType(i).dump());
  base.executer("COMMIT;");
  int n = 0;
  medianeInsertionNueMs = mesurerMediane(state, [&] {
    // Le même document que celui que le magasin stocke, champs communs compris.
    const json fiche = natavia::mesures::ficheComplete(n, "00000000-0000-4000-8000-" + std::to_string(100000000000 + n),
                                                       "00000000-0000-4000-8000-" + std::to_string(200000000000 + n));
    ++n;
    if (!base.inserer(fiche["id"], fiche.dump())) state.SkipWithError("échec");
  });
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
    insertionNue5000Ms = insertionsNuesMs(state, [](BaseNue& base) {
      for (int i = 0; i < kLignesImport; ++i) base.inserer("id-" + std::to_string(i), ficheType(i).dump());
    });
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
