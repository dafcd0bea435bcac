#!/usr/bin/env bash
# Installe tout ce qu'il faut pour construire, lancer et tester Natavia sur une
# machine Debian/Ubuntu neuve. Idempotent : ne refait que ce qui manque.
set -euo pipefail
cd "$(dirname "$0")/.."

PAQUETS=(
  build-essential cmake pkg-config git
  libwebkit2gtk-4.1-dev libgtk-3-dev libsqlite3-dev sqlite3 libgcrypt20-dev openssl
  nlohmann-json3-dev zlib1g-dev libcairo2-dev libpango1.0-dev fonts-roboto-unhinted
  libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils qpdf python3-cryptography
  # Client HTTP du système, par lequel passent le manifeste et l'installeur des mises à jour.
  curl
  emscripten nodejs
  chromium xvfb xauth
  zbar-tools librsvg2-bin nginx python3
  # Construction Windows : mingw-w64 (fils posix), libgcrypt et zlib pour mingw, NSIS, et Wine
  # pour les tests (« wine » tire wine64 sur Debian 12/13 et Ubuntu 24.04).
  g++-mingw-w64-x86-64-posix libgcrypt-mingw-w64-dev libz-mingw-w64-dev nsis wine
)

manquants=()
for p in "${PAQUETS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installation des paquets : ${manquants[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi

# Debian livre npm à part de nodejs ; un nodejs d'autre provenance l'inclut déjà.
if ! command -v npm >/dev/null; then
  echo "Installation de npm"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends npm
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
