#!/usr/bin/env bash
# Lance un programme Windows sous Wine, sans affichage ni journal de Wine, dans le préfixe
# de l'exécution en cours (jamais ~/.wine). Sert d'émulateur à CTest pour build-windows.
set -euo pipefail
: "${WINEPREFIX:?préfixe Wine absent : lancez les tests par tests/windows/lancer.sh}"
export WINEDEBUG=-all
# Ni Mono ni Gecko (Wine ne propose pas de les télécharger), ni navigateur de la machine
# Linux ouvert par Wine quand un programme ouvre une adresse.
export WINEDLLOVERRIDES="mscoree,mshtml=;winebrowser.exe=d"
# wine64 selon les distributions (Ubuntu, Debian 13), sinon le lanceur « wine » (Debian 12).
for lanceur in wine64 wine; do
  if command -v "$lanceur" >/dev/null; then exec "$lanceur" "$@"; fi
done
echo "Wine est introuvable : lancez scripts/installer-dependances.sh." >&2
exit 127
