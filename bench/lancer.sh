#!/usr/bin/env bash
# Lance toutes les mesures (Google Benchmark et scripts côte à côte) sur la construction
# optimisée de build/, et donne les rapports mesurés dans la même exécution.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build -j"${JOBS:-2}" --target mesures >/dev/null

for exe in build/bench/bench_*; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  "$exe" --benchmark_min_time=0.2 --benchmark_format=console 2>/dev/null | tee "build/bench/$(basename "$exe").txt" | grep -E '^(BM_|-|Benchmark)' || true
done

echo "== noyau : natif contre WebAssembly (même appel, même exécution)"
node bench/noyau_wasm.mjs | tee build/bench/noyau_wasm.txt
for nom in AppelConstantes AppelCalculerFiche; do
  natif=$(awk -v n="BM_$nom" '$1==n {v=$2; u=$3} END {if (u=="ns") v/=1000; if (u=="ms") v*=1000; print v}' build/bench/bench_noyau.txt)
  wasm=$(awk -v n="wasm_$nom" '$1==n {print $2}' build/bench/noyau_wasm.txt)
  awk -v a="$wasm" -v b="$natif" -v n="$nom" 'BEGIN {printf "%s : wasm %.2f us, natif %.2f us, rapport wasm/natif %.2f\n", n, a, b, a/b}'
done

for script in bench/*_cote_a_cote.sh; do
  [ -f "$script" ] && bash "$script"
done
for script in bench/*_wasm.mjs; do
  [ "$script" = bench/noyau_wasm.mjs ] || node "$script"
done
