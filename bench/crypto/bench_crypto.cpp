// Dérivation des PIN et mots de passe (600 000 itérations) et SHA-256 d'une ligne
// de journal. Le script pbkdf2_cote_a_cote.sh compare la dérivation (libgcrypt) à celle de
// « openssl kdf » avec les mêmes paramètres.
#include <benchmark/benchmark.h>

#include "crypto/derivation.h"
#include "crypto/empreintes.h"

namespace {

void BM_DeriverEmpreinte(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(natavia::crypto::deriverEmpreinte("123456", "00112233445566778899aabbccddeeff"));
  }
}
BENCHMARK(BM_DeriverEmpreinte)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Sha256LigneDeJournal(benchmark::State& state) {
  const std::string texte = std::string(64, '0') +
                            "|2026-11-30T08:15:02.123Z|proprietaire|MODIFICATION|consultations_prenatales:"
                            "3f2b8c1e-7a4d-4e5f-9b6a-1c2d3e4f5a6b|version=2";
  for (auto _ : state) benchmark::DoNotOptimize(natavia::crypto::sha256Hex(texte));
}
BENCHMARK(BM_Sha256LigneDeJournal);

}  // namespace

BENCHMARK_MAIN();
