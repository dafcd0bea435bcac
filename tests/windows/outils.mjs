// Outils des tests de natavia.exe sous Wine : lancés par tests/windows/lancer.sh, qui
// prépare le préfixe Wine (WINEPREFIX) et donne le dossier de construction (NATAVIA_WINDOWS).
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const racine = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..');
export const construction = process.env.NATAVIA_WINDOWS ?? path.join(racine, 'build-windows');
export const exe = path.join(construction, 'natavia.exe');
export const installateur = path.join(construction, 'natavia-2.1.0-setup.exe');
const wine = path.join(racine, 'scripts', 'windows', 'wine.sh');

// Wine voit la racine Linux sous Z: ; le programme reçoit des chemins Windows.
export function cheminWindows(cheminLinux) {
  return `Z:${cheminLinux.replaceAll('/', '\\')}`;
}

export function cheminLinux(cheminWin) {
  assert.match(cheminWin, /^Z:\\/i);
  return cheminWin.slice(2).replaceAll('\\', '/');
}

// Dossiers avec accents et espaces, comme sous un compte « Zoë » ou un dossier « Données ».
export function dossiersTemporaires() {
  const base = fs.mkdtempSync(path.join(os.tmpdir(), 'natavia-windows-'));
  return {
    base,
    donnees: path.join(base, 'Données de la clinique', 'Zoë été'),
    documents: path.join(base, 'Mes documents – Zoë'),
  };
}

// Programme Windows lancé sous Wine ; résout avec {code, sortie, erreurs}.
export function executer(programme, argumentsProgramme, options = {}) {
  const r = spawnSync(wine, [programme, ...argumentsProgramme], { encoding: 'utf8', timeout: 120000, ...options });
  return { code: r.status, sortie: r.stdout, erreurs: r.stderr };
}

// Démarre natavia.exe sur ces dossiers ; {processus, fin (promesse du code de sortie), sortie(), erreurs()}.
export function demarrerNatavia(dossiers, argumentsEnPlus, env = {}) {
  const processus = spawn(
    wine,
    [exe, ...argumentsEnPlus, '--donnees', cheminWindows(dossiers.donnees), '--documents', cheminWindows(dossiers.documents)],
    { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, ...env } },
  );
  let sortie = '';
  let erreurs = '';
  processus.stdout.on('data', (d) => { sortie += d; });
  processus.stderr.on('data', (d) => { erreurs += d; });
  const fin = new Promise((r) => processus.once('exit', (code) => r(code)));
  return { processus, fin, sortie: () => sortie, erreurs: () => erreurs };
}

// Attend la fin d'un processus au plus `ms` ; vrai s'il s'est terminé.
export function attendreFin(lance, ms) {
  return Promise.race([lance.fin.then(() => true), new Promise((r) => setTimeout(() => r(false), ms))]);
}

// natavia.exe --navigateur ; résout avec {adresse, origine, jeton, port, arreter()} dès la ligne d'adresse.
export async function lancerNatavia(dossiers, argumentsEnPlus = []) {
  const lance = demarrerNatavia(dossiers, ['--navigateur', '--port', '0', ...argumentsEnPlus]);
  for (let t = 0; t < 90000; t += 100) {
    const m = lance.sortie().match(/Natavia : (http:\/\/127\.0\.0\.1:(\d+)\/)#jeton=([0-9a-f]{64})\r?\n/);
    if (m) {
      return {
        ...lance,
        adresse: `${m[1]}#jeton=${m[3]}`,
        origine: m[1],
        port: Number(m[2]),
        jeton: m[3],
        arreter: async () => {
          if (lance.processus.exitCode === null && lance.processus.signalCode === null) lance.processus.kill('SIGTERM');
          await lance.fin;
        },
      };
    }
    if (await attendreFin(lance, 100)) throw new Error(`natavia.exe s'est arrêté : ${lance.erreurs()}`);
  }
  lance.processus.kill('SIGKILL');
  throw new Error(`natavia.exe n'a pas démarré : ${lance.erreurs()}`);
}

// Bibliothèques importées par un exécutable Windows (table d'import de l'en-tête PE).
export function dllImportees(fichier) {
  const r = spawnSync('x86_64-w64-mingw32-objdump', ['-p', fichier], { encoding: 'utf8' });
  return [...r.stdout.matchAll(/DLL Name: (\S+)/g)].map((m) => m[1]);
}

// « PE32+ » : signature PE puis en-tête optionnel de magie 0x20b (64 bits).
export function estPe32Plus(fichier) {
  const d = fs.readFileSync(fichier);
  const pe = d.readUInt32LE(0x3c);
  return d.toString('latin1', 0, 2) === 'MZ' && d.toString('latin1', pe, pe + 4) === 'PE\0\0' &&
    d.readUInt16LE(pe + 24) === 0x20b;
}
