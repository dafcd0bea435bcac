#!/usr/bin/env bash
# Installe ce qui manque sur une machine Debian/Ubuntu neuve, par groupe :
#   execution  construire et lancer l'application (défaut)
#   tests      tests natifs, navigateur et sous Wine (construction Windows comprise)
#   mesures    mesures de performance et leurs serveurs de comparaison
# Idempotent : ne refait que ce qui manque.
set -euo pipefail
cd "$(dirname "$0")/.."

EXECUTION=(
  build-essential cmake pkg-config git
  libwebkit2gtk-4.1-dev libgtk-3-dev libsqlite3-dev libgcrypt20-dev
  nlohmann-json3-dev zlib1g-dev fonts-roboto-unhinted fonts-dejavu-core libstb-dev
  # Client HTTP du système, par lequel passent le manifeste et l'installeur des mises à jour.
  curl
  emscripten nodejs
)
TESTS=(
  libgtest-dev libgmock-dev
  poppler-utils qpdf python3 python3-cryptography openssl sqlite3
  chromium xvfb xauth zbar-tools librsvg2-bin
  # Construction Windows : mingw-w64 (fils posix), libgcrypt et zlib pour mingw, NSIS, et Wine
  # pour les tests (« wine » tire wine64 sur Debian 12/13 et Ubuntu 24.04).
  g++-mingw-w64-x86-64-posix libgcrypt-mingw-w64-dev libz-mingw-w64-dev nsis wine
)
MESURES=(libbenchmark-dev python3 openssl chromium)

SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"

installer() {
  local manquants=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
  done
  [ ${#manquants[@]} -eq 0 ] && return 0
  echo "Installation des paquets : ${manquants[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${manquants[@]}"
}

# nginx sert de référence aux mesures du serveur Wi-Fi, lancé par elles sur une adresse de
# bouclage. Le paquet démarrerait un service ouvert sur le port 80 de tout le réseau : on
# l'empêche de démarrer (policy-rc.d) puis on retire son lancement au démarrage.
installer_nginx() {
  dpkg-query -W -f='${Status}' nginx 2>/dev/null | grep -q "install ok installed" && return 0
  local politique=/usr/sbin/policy-rc.d politique_posee=""
  if [ ! -e "$politique" ]; then
    printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$politique" >/dev/null
    $SUDO chmod 755 "$politique"
    politique_posee=1
  fi
  local etat=0
  installer nginx || etat=$?
  [ -n "$politique_posee" ] && $SUDO rm -f "$politique"
  [ "$etat" -eq 0 ] || return "$etat"
  # update-rc.d retire aussi le lien du service systemd (par systemctl quand il est là).
  if command -v update-rc.d >/dev/null; then $SUDO update-rc.d nginx disable >/dev/null 2>&1 || true; fi
}

groupes=("$@")
[ ${#groupes[@]} -eq 0 ] && groupes=(execution)
for groupe in "${groupes[@]}"; do
  case "$groupe" in
    execution) installer "${EXECUTION[@]}" ;;
    tests) installer "${EXECUTION[@]}" "${TESTS[@]}" ;;
    mesures) installer "${EXECUTION[@]}" "${MESURES[@]}"; installer_nginx ;;
    *) echo "Groupe inconnu : $groupe (execution, tests ou mesures)." >&2; exit 2 ;;
  esac
done

# Debian livre npm à part de nodejs ; un nodejs d'autre provenance l'inclut déjà.
if ! command -v npm >/dev/null; then
  echo "Installation de npm"
  installer npm
fi

# La construction de l'interface et les tests navigateur demandent Node 18 au moins
# (celui de Debian 12).
majeure=$(node -p 'process.versions.node.split(".")[0]')
if [ "$majeure" -lt 18 ]; then
  echo "Node $(node --version) est trop ancien : Natavia demande Node 18 ou plus récent" \
       "(Debian 12, Debian 13 et Ubuntu 24.04 le fournissent)." >&2
  exit 1
fi

# Dépendances de l'interface et des tests navigateur (versions figées par package-lock.json).
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
