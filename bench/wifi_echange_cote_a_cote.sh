#!/usr/bin/env bash
# Échange Wi-Fi sous charge (20 appareils × 100 créations, relevés toutes les 4 s) face
# aux mêmes créations écrites par le pont de l'hôte, puis octets d'un relevé sur 10 000
# fiches avec et sans la révision tenue et rattrapage de 100 changements, dans la même
# exécution.
# Usage : bench/wifi_echange_cote_a_cote.sh [dossier de construction] (défaut : build)
set -euo pipefail
cd "$(dirname "$0")/.."
node bench/wifi_echange.mjs "${1:-build}/natavia" "${APPAREILS:-20}" "${PAR_APPAREIL:-100}" "${FICHES:-10000}"
