// Chaque opération du noyau que nomme l'interface existe dans core.wasm : une opération retirée
// de la table de son domaine alors qu'un écran l'appelle encore se voit ici, sans ouvrir l'écran.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { appelBrut, chargerNoyau } from '../../ui/services/noyau.js';

const racine = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..');

function sourcesDeLInterface(dossier) {
  return fs.readdirSync(dossier, { withFileTypes: true }).flatMap((entree) => {
    const chemin = path.join(dossier, entree.name);
    if (entree.isDirectory()) return entree.name === 'dist' ? [] : sourcesDeLInterface(chemin);
    return entree.name.endsWith('.js') ? [chemin] : [];
  });
}

test('chaque opération appelée par l\'interface est connue du noyau', async () => {
  const assets = path.join(racine, 'ui', 'dist', 'assets');
  await chargerNoyau(pathToFileURL(path.join(assets, 'core.js')).href, {
    wasmBinary: fs.readFileSync(path.join(assets, 'core.wasm')),
  });
  const noms = new Set();
  for (const fichier of sourcesDeLInterface(path.join(racine, 'ui'))) {
    for (const [, nom] of fs.readFileSync(fichier, 'utf8').matchAll(/\bappel(?:Brut)?\(\s*['"`]([a-z_]+)['"`]/g)) {
      noms.add(nom);
    }
  }
  assert.ok(noms.has('vue_liste') && noms.has('cadre_navigation'), [...noms].join(', '));
  const inconnues = [...noms].filter((nom) => appelBrut(nom, {}).erreur?.startsWith('Opération inconnue du noyau'));
  assert.deepEqual(inconnues, []);
});
