#!/usr/bin/env bash
# Tests de la construction Windows sous Wine : un préfixe neuf dans un dossier temporaire,
# démarré une seule fois pour toute l'exécution (le premier démarrage de Wine est long),
# puis les tests natifs construits pour Windows (CTest) et les tests de natavia.exe.
# Usage : tests/windows/lancer.sh [dossier de construction] (défaut : build-windows)
set -euo pipefail
cd "$(dirname "$0")/../.."
CONSTRUCTION="$(realpath "${1:-build-windows}")"

temporaire="$(mktemp -d)"
export WINEPREFIX="$temporaire/prefixe"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winebrowser.exe=d"
unset DISPLAY WAYLAND_DISPLAY
terminer() {
  wineserver -k 2>/dev/null || true
  rm -rf "$temporaire"
}
trap terminer EXIT

echo "== Préfixe Wine neuf ($WINEPREFIX)"
# Le serveur de Wine reste en vie entre les programmes : un seul démarrage par exécution.
scripts/windows/wine.sh wineboot -i >/dev/null 2>&1
wineserver -w
wineserver -p
# Les services de Wine démarrent ici, pas dans un test : lancés par CTest, ils hériteraient
# de son tube de sortie et le garderaient ouvert après la fin du test.
scripts/windows/wine.sh cmd /c ver >/dev/null 2>&1

echo "== Tests natifs construits pour Windows, sous Wine"
(cd "$CONSTRUCTION" && ctest --output-on-failure -j1)

echo "== natavia.exe et son installateur, sous Wine"
NATAVIA_WINDOWS="$CONSTRUCTION" node --test --test-concurrency=1 tests/windows/
