// Coût d'un appel du noyau par son point d'entrée texte, comme depuis la page.
#include <benchmark/benchmark.h>

#include "core/api/appel.h"

namespace {

constexpr const char* kFiche =
    R"({"moduleId":"module1","fiche":{"code_cpn":"CON-2026-0001","patiente_nom":"Awa K.","tarif_cpn":25000,"montant_paye":10000}})";

void BM_AppelConstantes(benchmark::State& etat) {
  for (auto _ : etat) benchmark::DoNotOptimize(natavia::noyau::appelTexte("constantes_produit", "{}"));
}
BENCHMARK(BM_AppelConstantes);

void BM_AppelCalculerFiche(benchmark::State& etat) {
  for (auto _ : etat) benchmark::DoNotOptimize(natavia::noyau::appelTexte("calculer_fiche", kFiche));
}
BENCHMARK(BM_AppelCalculerFiche);

}  // namespace

BENCHMARK_MAIN();
