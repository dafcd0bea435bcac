// Outils des mesures dans node : core.wasm de build-wasm (ou du dossier NATAVIA_BENCH_NOYAU,
// pour comparer deux constructions) chargé une fois, et médiane en millisecondes d'appels
// du noyau répétés (un refus du noyau arrête la mesure).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chargerNoyau } from '../ui/services/noyau.js';

export const racine = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

export async function chargerNoyauConstruit() {
  const dossier = process.env.NATAVIA_BENCH_NOYAU ?? path.join(racine, 'build-wasm', 'core', 'wasm');
  await chargerNoyau(pathToFileURL(path.join(dossier, 'core.js')).href, {
    wasmBinary: fs.readFileSync(path.join(dossier, 'core.wasm')),
  });
}

export function chronometrer(n, fonction) {
  const durees = [];
  for (let i = 0; i < n; i += 1) {
    const debut = process.hrtime.bigint();
    const reponse = fonction(i);
    durees.push(Number(process.hrtime.bigint() - debut) / 1e6);
    if (!reponse.ok) throw new Error(reponse.erreur);
  }
  return durees.sort((a, b) => a - b)[Math.floor(n / 2)];
}

// Temps processeur moyen (ms) d'un appel : sur une machine chargée, la durée murale
// mesure surtout l'attente du processeur, pas le travail.
export function tempsProcesseur(n, fonction) {
  const debut = process.cpuUsage();
  for (let i = 0; i < n; i += 1) {
    const reponse = fonction(i);
    if (!reponse.ok) throw new Error(reponse.erreur);
  }
  const { user, system } = process.cpuUsage(debut);
  return (user + system) / 1000 / n;
}
