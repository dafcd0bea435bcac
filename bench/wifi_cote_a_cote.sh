#!/usr/bin/env bash
# GET /api/wifi/snapshot de 10 000 fiches, 50 clients simultanés en boucle locale : le
# serveur Wi-Fi face à nginx (Debian) servant les mêmes octets en fichier statique, dans
# la même exécution ; puis le relevé 304 (If-None-Match) face à l'instantané complet.
# Usage : bench/wifi_cote_a_cote.sh [dossier de construction] (défaut : build)
set -euo pipefail
cd "$(dirname "$0")/.."
CONSTRUCTION="${1:-build}"
SERVEUR="$CONSTRUCTION/bench/serveur_instantane"
[ -x "$SERVEUR" ] || { echo "Introuvable : $SERVEUR (construisez d'abord la cible mesures)." >&2; exit 1; }
command -v nginx >/dev/null || [ -x /usr/sbin/nginx ] || { echo "nginx absent (scripts/installer-dependances.sh)." >&2; exit 1; }
NGINX=$(command -v nginx || echo /usr/sbin/nginx)

TRAVAIL=$(mktemp -d)
chmod 755 "$TRAVAIL"
PID_SERVEUR=""
PID_NGINX=""
nettoyer() {
  [ -n "$PID_NGINX" ] && kill "$PID_NGINX" 2>/dev/null || true
  [ -n "$PID_SERVEUR" ] && kill "$PID_SERVEUR" 2>/dev/null || true
  rm -rf "$TRAVAIL"
}
trap nettoyer EXIT

mkfifo "$TRAVAIL/entree"
"$SERVEUR" "$TRAVAIL/snapshot.json" <"$TRAVAIL/entree" >"$TRAVAIL/serveur.txt" &
PID_SERVEUR=$!
exec 9>"$TRAVAIL/entree"
for _ in $(seq 100); do [ -s "$TRAVAIL/serveur.txt" ] && break; sleep 0.1; done
read -r PORT_WIFI JETON REVISION <"$TRAVAIL/serveur.txt"
chmod 644 "$TRAVAIL/snapshot.json"

PORT_NGINX=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')
cat >"$TRAVAIL/nginx.conf" <<CONF
worker_processes 2;
pid $TRAVAIL/nginx.pid;
error_log $TRAVAIL/erreurs.log;
events { worker_connections 1024; }
http {
  access_log off;
  sendfile on;
  client_body_temp_path $TRAVAIL;
  proxy_temp_path $TRAVAIL;
  fastcgi_temp_path $TRAVAIL;
  uwsgi_temp_path $TRAVAIL;
  scgi_temp_path $TRAVAIL;
  server {
    listen 127.0.0.1:$PORT_NGINX;
    keepalive_timeout 0;
    location = /api/wifi/snapshot { root $TRAVAIL; try_files /snapshot.json =404; default_type application/json; }
  }
}
CONF
"$NGINX" -p "$TRAVAIL" -c "$TRAVAIL/nginx.conf" -g 'daemon off;' 2>>"$TRAVAIL/erreurs.log" &
PID_NGINX=$!
for _ in $(seq 50); do
  python3 -c "import urllib.request,sys; urllib.request.urlopen(sys.argv[1])" \
    "http://127.0.0.1:$PORT_NGINX/api/wifi/snapshot" 2>/dev/null && break
  sleep 0.1
done

CLIENTS=50
TOTAL=${TOTAL:-1000}
AUTORISATION="{\"Authorization\":\"Bearer $JETON\"}"
A_JOUR="{\"Authorization\":\"Bearer $JETON\",\"If-None-Match\":\"\\\"$REVISION\\\"\"}"
node bench/wifi_charge.mjs "$PORT_NGINX" /api/wifi/snapshot "$CLIENTS" 50 >/dev/null  # mise en route
nginx_res=$(node bench/wifi_charge.mjs "$PORT_NGINX" /api/wifi/snapshot "$CLIENTS" "$TOTAL")
wifi_res=$(node bench/wifi_charge.mjs "$PORT_WIFI" /api/wifi/snapshot "$CLIENTS" "$TOTAL" "$AUTORISATION")
releve_res=$(node bench/wifi_charge.mjs "$PORT_WIFI" /api/wifi/snapshot "$CLIENTS" "$TOTAL" "$A_JOUR")

python3 - "$nginx_res" "$wifi_res" "$releve_res" "$(stat -c %s "$TRAVAIL/snapshot.json")" <<'PY'
import json, sys
nginx, wifi, releve = (json.loads(a) for a in sys.argv[1:4])
taille = int(sys.argv[4]) / 1e6
print(f"Instantané de 10 000 fiches ({taille:.1f} Mo), 50 clients : serveur Wi-Fi {wifi['requetesParSeconde']:.0f} req/s "
      f"({wifi['erreurs']} erreur(s)) ; nginx {nginx['requetesParSeconde']:.0f} req/s ({nginx['erreurs']} erreur(s)) ; "
      f"rapport nginx/Wi-Fi {nginx['requetesParSeconde'] / wifi['requetesParSeconde']:.2f}×")
print(f"Relevé 304 : {releve['requetesParSeconde']:.0f} req/s ({releve['erreurs']} erreur(s), {releve['octets']} octets de corps) ; "
      f"{releve['requetesParSeconde'] / wifi['requetesParSeconde']:.1f}× l'instantané complet")
PY
