// Lance les tests navigateur (tests/e2e/*.test.mjs) un fichier après l'autre :
// ils démarrent chacun l'application et Chromium, deux cœurs ne suffisent pas à
// en faire tourner plusieurs. Fonctionne avec le Node de Debian 12 (18) et les suivants.
import fs from 'node:fs';
import path from 'node:path';
import { run } from 'node:test';
import { spec } from 'node:test/reporters';

const racine = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
const dossier = path.join(racine, 'tests', 'e2e');
const fichiers = (process.argv.length > 2 ? process.argv.slice(2) : fs.readdirSync(dossier))
  .filter((nom) => nom.endsWith('.test.mjs'))
  .map((nom) => path.resolve(dossier, nom))
  .sort();

run({ files: fichiers, concurrency: 1 })
  .on('test:fail', () => { process.exitCode = 1; })
  .compose(new spec())
  .pipe(process.stdout);
