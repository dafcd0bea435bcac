// Vue de liste de 10 000 consultations dans core.wasm, comme la page l'appelle
// (chargement des fiches en table, puis une frappe), et rapport au natif
// (bench_liste) mesuré dans la même exécution.
// Binaire natif : NATAVIA_BENCH_LISTE, sinon build/bench/bench_liste.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { appelBrut } from '../ui/services/noyau.js';
import { enTable } from '../ui/modules/table_fiches.js';
import { chargerNoyauConstruit, chronometrer, racine, tempsProcesseur } from './chrono.mjs';

const binaireNatif = process.env.NATAVIA_BENCH_LISTE ?? path.join(racine, 'build', 'bench', 'bench_liste');
await chargerNoyauConstruit();

const deux = (n) => String(n % 100).padStart(2, '0');

// Même fabrique que bench/liste/bench_liste.cpp, fiche pour fiche.
function registre() {
  const noms = ['Mavoungou', 'Okemba', 'Ngoma', 'Mabiala', 'Diallo', 'Kouassi', 'Traoré', 'Ékomi'];
  const prenoms = ['Grâce', 'Sandrine', 'Awa', 'Émilie', 'Fatou', 'Aïcha', 'Bintou', 'Zoé'];
  const rangs = ['CPN 1', 'CPN 2', 'CPN 3', 'CPN 4+', 'Urgence obstétricale'];
  const statuts = ['Grossesse normale', 'Grossesse à risque', 'Proche terme', 'Référée CHU'];
  const fiches = [];
  for (let i = 0; i < 10000; i += 1) {
    const attendu = 5000 + (i % 5) * 1000;
    const verse = (i % 3) * 2500;
    fiches.push({
      id: `fiche-${i}`,
      op_uuid: `op-${i}`,
      version_enregistrement: 1 + (i % 3),
      cree_le: '2026-11-28T10:11:12.123Z',
      modifie_le: '2026-11-28T10:11:12.123Z',
      est_exemple: i < 2,
      est_formation: false,
      code_cpn: `CON-2026-${deux(Math.floor(i / 100))}${deux(i)}`,
      date_cpn: `${deux(1 + (i % 28))}/${deux(1 + (Math.floor(i / 28) % 12))}/${2024 + (i % 3)}`,
      patiente_nom: `${noms[i % 8]} ${prenoms[Math.floor(i / 8) % 8]}`,
      telephone_patiente: `+242 06 ${deux(i)} ${deux(Math.floor(i / 100))}`,
      rang_cpn: rangs[i % 5],
      terme_semaines: 4 + (i % 38),
      montant_attendu: attendu,
      montant_verse: verse,
      reste_a_payer: attendu > verse ? attendu - verse : 0,
      statut: statuts[i % 4],
      observations: `TA 110/70 · Poids ${50 + (i % 30)} kg · Évolution favorable`,
    });
  }
  return fiches;
}

const demande = (recherche, liste) => ({
  liste,
  recherche,
  filtre: 'TOUS',
  tri: { colonne: 'date_cpn', sens: 'desc' },
  peutEcrire: true,
  compact: false,
  fenetre: { debut: 0, nombre: 40 },
});

// Comme la page à l'ouverture : conversion en table {cles, lignes}, préparation,
// première vue et libération de la liste précédente comprises dans la mesure.
const fiches = registre();
const ouvrir = () => {
  const preparee = appelBrut('preparer_liste', { moduleId: 'module1', fiches: enTable(fiches) });
  if (!preparee.ok) return preparee;
  const vue = appelBrut('vue_liste', demande('', preparee.resultat.liste));
  appelBrut('liberer_liste', { liste: preparee.resultat.liste });
  return vue;
};
const wasmChargement = chronometrer(5, ouvrir);
const wasmChargementCpu = tempsProcesseur(5, ouvrir);
const { liste } = appelBrut('preparer_liste', { moduleId: 'module1', fiches: enTable(fiches) }).resultat;
const frappes = ['awa', 'evolution', '', 'grossesse a risque'].map((r) => demande(r, liste));
chronometrer(20, (i) => appelBrut('vue_liste', frappes[i % frappes.length]));
const frapper = (i) => appelBrut('vue_liste', frappes[i % frappes.length]);
const wasmFrappe = chronometrer(200, frapper);
const wasmFrappeCpu = tempsProcesseur(200, frapper);

const sortie = execFileSync(binaireNatif, ['--benchmark_format=json', '--benchmark_min_time=0.3'], {
  encoding: 'utf8',
  stdio: ['ignore', 'pipe', 'ignore'],
});
const mesures = JSON.parse(sortie).benchmarks;
const natif = Object.fromEntries(mesures.map((b) => [b.name, b.real_time]));
const natifCpu = Object.fromEntries(mesures.map((b) => [b.name, b.cpu_time]));

for (const [nom, wasm, wasmCpu, budget] of [
  ['ListeChargement', wasmChargement, wasmChargementCpu, 200],
  ['ListeFrappe', wasmFrappe, wasmFrappeCpu, 30],
]) {
  const n = natif[`BM_${nom}`];
  const nCpu = natifCpu[`BM_${nom}`];
  const limite = ` (objectif ≤ ${budget} ms : ${wasm <= budget ? 'tenu' : 'dépassé'})`;
  console.log(`${nom} : wasm ${wasm.toFixed(2)} ms, natif ${n.toFixed(2)} ms, rapport wasm/natif ${(wasm / n).toFixed(2)}${limite}`);
  console.log(`${nom} (processeur) : wasm ${wasmCpu.toFixed(2)} ms, natif ${nCpu.toFixed(2)} ms, rapport ${(wasmCpu / nCpu).toFixed(2)}`);
}
