#!/usr/bin/env bash
# deriverEmpreinte (libgcrypt) face à la PBKDF2 en ligne de commande d'OpenSSL, mêmes paramètres
# (SHA-256, 600 000 itérations, 32 octets, sel de 16 octets), dans la même exécution.
# Médianes de 5 mesures ; le rapport en temps processeur résiste mieux à une machine chargée.
# Usage : bench/pbkdf2_cote_a_cote.sh [dossier de construction] (défaut : build)
set -euo pipefail
cd "$(dirname "$0")/.."
CONSTRUCTION="${1:-build}"
BENCH="$CONSTRUCTION/bench/bench_crypto"
[ -x "$BENCH" ] || { echo "Introuvable : $BENCH (construisez d'abord la cible bench_crypto)." >&2; exit 1; }

python3 - "$BENCH" <<'PY'
import json, resource, statistics, subprocess, sys, time

TOURS = 5
sortie = subprocess.run([sys.argv[1], "--benchmark_filter=^BM_DeriverEmpreinte/",
                         f"--benchmark_repetitions={TOURS}", "--benchmark_format=json"],
                        check=True, capture_output=True, text=True).stdout
mesures = [b for b in json.loads(sortie)["benchmarks"] if b.get("run_type") == "iteration"]
natif_mur = statistics.median(b["real_time"] for b in mesures)
natif_cpu = statistics.median(b["cpu_time"] for b in mesures)

commande = ["openssl", "kdf", "-keylen", "32", "-kdfopt", "digest:SHA256", "-kdfopt", "pass:123456",
            "-kdfopt", "hexsalt:00112233445566778899aabbccddeeff", "-kdfopt", "iter:600000", "PBKDF2"]
murs, cpus = [], []
for _ in range(TOURS):
    avant = resource.getrusage(resource.RUSAGE_CHILDREN)
    debut = time.perf_counter()
    subprocess.run(commande, check=True, stdout=subprocess.DEVNULL)
    murs.append((time.perf_counter() - debut) * 1000)
    apres = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpus.append((apres.ru_utime - avant.ru_utime + apres.ru_stime - avant.ru_stime) * 1000)
openssl_mur, openssl_cpu = statistics.median(murs), statistics.median(cpus)

print(f"PBKDF2-HMAC-SHA-256 ×600 000 : deriverEmpreinte {natif_mur:.1f} ms (processeur {natif_cpu:.1f} ms) ; "
      f"openssl kdf {openssl_mur:.1f} ms (processeur {openssl_cpu:.1f} ms) ; "
      f"rapport {natif_mur / openssl_mur:.2f}× (processeur {natif_cpu / openssl_cpu:.2f}×)")
PY
