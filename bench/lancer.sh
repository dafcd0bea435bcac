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

# Enregistrements et import aussi en mémoire (tmpfs) : le coût hors synchronisation du disque.
if [ -d /dev/shm ]; then
  echo "== bench_store sur tmpfs (/dev/shm)"
  NATAVIA_BENCH_DOSSIER=/dev/shm build/bench/bench_store --benchmark_filter='Insertion|Enregistrement|Import' \
    --benchmark_format=console 2>/dev/null | grep -E '^(BM_|-|Benchmark)' || true
fi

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

# Grands registres tels que la page les voit (bureau et téléphone, Chromium).
echo "== registre dans la page : 10 000, 50 000 et 100 000 fiches"
node bench/registre_navigateur.mjs build/natavia | tee build/bench/registre_navigateur.txt
