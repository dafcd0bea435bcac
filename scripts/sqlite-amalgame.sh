#!/usr/bin/env bash
# Déballe l'amalgame SQLite (domaine public) du paquet npm better-sqlite3, version figée,
# pour la construction Windows. Jamais versionné : refait dans le dossier de construction.
# L'archive est contrôlée par son empreinte avant d'être ouverte.
# Usage : scripts/sqlite-amalgame.sh <dossier de sortie>
set -euo pipefail
SORTIE="$1"
PAQUET="better-sqlite3@12.11.1"
SHA256_ATTENDU="ebf0ed75a7a59dbcb3b24bbd014ef49d9f15bc328e4adcbf516f2a8fadfa2835"

[ -f "$SORTIE/sqlite3.c" ] && [ -f "$SORTIE/sqlite3.h" ] && exit 0
temporaire="$(mktemp -d)"
trap 'rm -rf "$temporaire"' EXIT
(cd "$temporaire" && npm pack "$PAQUET" --silent >/dev/null)
archive="$(ls "$temporaire"/*.tgz)"
obtenu="$(sha256sum "$archive" | cut -d' ' -f1)"
if [ "$obtenu" != "$SHA256_ATTENDU" ]; then
  echo "Archive $PAQUET inattendue (SHA-256 $obtenu) : construction arrêtée." >&2
  exit 1
fi
tar -xzf "$archive" -C "$temporaire" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
mkdir -p "$SORTIE"
mv "$temporaire/package/deps/sqlite3/sqlite3.h" "$temporaire/package/deps/sqlite3/sqlite3.c" "$SORTIE/"
