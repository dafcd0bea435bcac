// Activité de douze mois sur 50 000 fiches dans core.wasm, comme sur un appareil secondaire
// (fiches de l'instantané réduites aux clés des indicateurs, puis calcul), contre la simple
// lecture des mêmes fiches entières par le noyau ; rapport au calcul natif (bench_activite)
// mesuré dans la même exécution. Binaire natif : NATAVIA_BENCH_ACTIVITE, sinon build/bench/bench_activite.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { appelBrut, appel } from '../ui/services/noyau.js';
import { chargerNoyauConstruit, chronometrer, racine, tempsProcesseur } from './chrono.mjs';

const binaireNatif = process.env.NATAVIA_BENCH_ACTIVITE ?? path.join(racine, 'build', 'bench', 'bench_activite');
await chargerNoyauConstruit();

const deux = (n) => String(n % 100).padStart(2, '0');

// Même fabrique que bench/activite/bench_activite.cpp, fiche pour fiche.
function fiche(m, i) {
  const f = {
    id: `${m.id}-${i}`,
    op_uuid: `op-${i}`,
    version_enregistrement: 1,
    cree_le: '2026-11-28T10:11:12.123Z',
    modifie_le: '2026-11-28T10:11:12.123Z',
    est_exemple: false,
    est_formation: i % 50 === 0,
  };
  const mois = i % 60;
  const date = `${deux(1 + (i % 28))}/${deux(1 + (mois % 12))}/${2022 + Math.floor(mois / 12)}`;
  for (const c of m.champs) {
    if (c.type === 'date') f[c.cle] = date;
    else if (c.type === 'select' || c.type === 'statut') f[c.cle] = c.options[i % c.options.length];
    else if (c.type === 'entier') f[c.cle] = (i * 37) % 4500;
    else if (['montant', 'calcule', 'decimal'].includes(c.type)) f[c.cle] = 2500 * (1 + (i % 7));
    else if (c.type === 'textarea') f[c.cle] = 'Constantes normales · Conseils donnés · Revoir dans un mois.';
    else f[c.cle] = `${c.libelle} ${i}`;
  }
  return f;
}

const modules = appel('definitions_modules');
const fiches = Object.fromEntries(modules.map((m) => [m.id, Array.from({ length: 10000 }, (_, i) => fiche(m, i))]));

// Comme ui/activite/donnees.js : les seules clés lues, en table {cles, lignes}.
const calculer = () => {
  const cles = appel('cles_activite');
  const tables = {};
  for (const m of modules) tables[m.id] = { cles: cles[m.id], lignes: fiches[m.id].map((f) => cles[m.id].map((c) => f[c] ?? null)) };
  return appelBrut('activite_mensuelle', { tables, fin: '2026-12', nombreMois: 12 });
};
// Référence : les mêmes fiches entières lues par le noyau (une opération qui n'en fait rien).
const lire = () => appelBrut('cles_activite', { tables: fiches });

chronometrer(2, calculer);
const wasmCalcul = chronometrer(7, calculer);
const wasmCalculCpu = tempsProcesseur(5, calculer);
const wasmLecture = chronometrer(7, lire);
const wasmLectureCpu = tempsProcesseur(5, lire);

const sortie = execFileSync(binaireNatif, ['--benchmark_format=json', '--benchmark_min_time=0.3',
  '--benchmark_filter=BM_ActiviteDouzeMois|BM_ActiviteHote|BM_LectureFiches'], {
  encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'],
});
const natif = Object.fromEntries(JSON.parse(sortie).benchmarks.map((b) => [b.name, b.real_time]));

const objectif = (ms, budget) => `(objectif ≤ ${budget} ms : ${ms <= budget ? 'tenu' : 'dépassé'})`;
console.log(`ActiviteDouzeMois : wasm ${wasmCalcul.toFixed(1)} ms ${objectif(wasmCalcul, 1000)}, `
  + `lecture des mêmes fiches par le noyau ${wasmLecture.toFixed(1)} ms, rapport calcul/lecture ${(wasmCalcul / wasmLecture).toFixed(2)}`);
console.log(`ActiviteDouzeMois (processeur) : wasm ${wasmCalculCpu.toFixed(1)} ms, lecture ${wasmLectureCpu.toFixed(1)} ms`);
const n = natif.BM_ActiviteDouzeMois;
console.log(`ActiviteDouzeMois : natif ${n.toFixed(1)} ms, rapport wasm/natif ${(wasmCalcul / n).toFixed(2)} ; `
  + `commande de l'hôte (magasin compris) ${natif.BM_ActiviteHote.toFixed(1)} ms ${objectif(natif.BM_ActiviteHote, 300)}, `
  + `lecture des mêmes fiches par le magasin ${natif.BM_LectureFiches.toFixed(1)} ms, rapport ${(natif.BM_ActiviteHote / natif.BM_LectureFiches).toFixed(2)}`);
