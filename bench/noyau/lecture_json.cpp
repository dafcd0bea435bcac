// Prix de la borne d'imbrication : lecture d'un registre de 10 000 fiches par
// lireJson (parcours de profondeur puis analyse) contre l'analyse seule.
#include <benchmark/benchmark.h>

#include <string>

#include "core/api/lecture_json.h"

namespace {

// The static text is built by the first call and returned by reference, so both measurements parse
// exactly the same bytes.
const std::string& registreTexte() {
  static const std::string texte = [] {
    nlohmann::json fiches = nlohmann::json::array();
    // The observations hold escaped quotes and square brackets inside a string, which a depth
    // count must not take for real nesting. The deepest point is five levels: root, fiches,
    // record, tags, then the object holding rang.
    for (int i = 0; i < 10000; ++i)
      fiches.push_back({{"id", "fiche-" + std::to_string(i)},
                        {"patiente_nom", "Mavoungou Grâce"},
                        {"date_cpn", "12/03/2026"},
                        {"montant_attendu", 5000 + i},
                        {"observations", "TA 110/70 · Poids 62 kg · \"Évolution\" [favorable]"},
                        {"tags", {"cpn", {{"rang", i % 4}}}}});
    return nlohmann::json{{"moduleId", "module1"}, {"fiches", fiches}}.dump();
  }();
  return texte;
}

void BM_AnalyseSeule(benchmark::State& etat) {
  for (auto _ : etat) benchmark::DoNotOptimize(nlohmann::json::parse(registreTexte()));
  // Bytes are iterations times text size, which gives both measurements a comparable throughput.
  etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations() * registreTexte().size()));
}
BENCHMARK(BM_AnalyseSeule)->Unit(benchmark::kMillisecond);

void BM_LectureBornee(benchmark::State& etat) {
  for (auto _ : etat) benchmark::DoNotOptimize(natavia::noyau::lireJson(registreTexte()));
  etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations() * registreTexte().size()));
}
BENCHMARK(BM_LectureBornee)->Unit(benchmark::kMillisecond);

}  // namespace
