// Échange Wi-Fi sous charge, en boucle locale : `appareils` appareils secondaires
// simulés envoient chacun `parAppareil` créations tout en relisant l'instantané toutes
// les 4 s (changements depuis leur révision) ; l'appareil principal relève et stocke.
// Mesure le débit et le délai (mutation acceptée → fiche dans le magasin, médiane et
// p95), vérifie que chaque changement est stocké une fois, journalisé au nom de son
// auteur, et que la chaîne du journal est intacte. Référence de la même exécution : les
// mêmes créations écrites directement par le pont de l'hôte. Puis, sur un registre de
// `fiches` fiches, les octets reçus par un téléphone qui relit après une fiche changée,
// avec et sans la révision qu'il tient, et le rattrapage de 100 changements en une requête.
// Usage : node bench/wifi_echange.mjs <binaire natavia> [appareils] [parAppareil] [fiches]
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

const [binaire, appareilsTexte = '20', parAppareilTexte = '100', fichesTexte = '10000'] = process.argv.slice(2);
const APPAREILS = Number(appareilsTexte);
const PAR_APPAREIL = Number(parAppareilTexte);
const FICHES = Number(fichesTexte);
const TABLE = 'registre_accouchements';
const deriver = (secret, sel) => crypto.pbkdf2Sync(secret, Buffer.from(sel, 'hex'), 600000, 32, 'sha256').toString('hex');

function lancer(dossier) {
  return new Promise((resoudre, rejeter) => {
    const p = spawn(binaire, ['--navigateur', '--port', '0', '--donnees', path.join(dossier, 'donnees'),
      '--documents', path.join(dossier, 'documents'), '--ecoute-wifi', '127.0.0.1'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let sortie = '';
    p.stdout.on('data', (d) => {
      sortie += d;
      const m = sortie.match(/Natavia : (http:\/\/127\.0\.0\.1:\d+\/)#jeton=([0-9a-f]{64})/);
      if (m) resoudre({ origine: m[1], jeton: m[2], processus: p });
    });
    p.once('exit', (code) => rejeter(new Error(`natavia arrêté (${code})`)));
  });
}

async function pont(app, commande, args = {}) {
  const r = await fetch(`${app.origine}__hote/${commande}`, {
    method: 'POST', headers: { 'Content-Type': 'application/json', 'X-Natavia-Jeton': app.jeton }, body: JSON.stringify(args),
  });
  const corps = await r.json();
  assert.equal(corps.ok, true, `${commande} : ${JSON.stringify(corps)}`);
  return corps.resultat;
}

async function api(port, methode, chemin, corps, jeton, entetes = {}) {
  const r = await fetch(`http://127.0.0.1:${port}${chemin}`, {
    method: methode,
    headers: { 'Content-Type': 'application/json', ...(jeton ? { Authorization: `Bearer ${jeton}` } : {}), ...entetes },
    body: corps ? JSON.stringify(corps) : undefined,
  });
  return { statut: r.status, corps: r.status === 304 ? null : await r.json() };
}

const quantile = (valeurs, q) => {
  const tri = [...valeurs].sort((a, b) => a - b);
  return tri[Math.min(tri.length - 1, Math.floor(q * tri.length))];
};

async function preparer() {
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'natavia-bench-wifi-'));
  const app = await lancer(dossier);
  await pont(app, 'creer_proprietaire', { identifiant: 'Maman', pin: '123456', structure: {} });
  return { dossier, app };
}

async function arreter({ dossier, app }) {
  app.processus.kill('SIGTERM');
  await new Promise((r) => app.processus.once('exit', r));
  fs.rmSync(dossier, { recursive: true, force: true });
}

const fiche = (a, i) => ({
  id: crypto.randomUUID(), mere_nom: `Appareil ${a} fiche ${i}`, sage_femme: 'Mesure', poids_bebe_g: 3000, score_apgar: 9,
});

// Référence : les mêmes créations par le pont, autant de clients simultanés.
async function parLePont() {
  const env = await preparer();
  const debut = performance.now();
  await Promise.all(Array.from({ length: APPAREILS }, async (_, a) => {
    for (let i = 0; i < PAR_APPAREIL; i += 1) await pont(env.app, 'enregistrer_fiche', { table: TABLE, fiche: fiche(a, i), formation: false });
  }));
  const secondes = (performance.now() - debut) / 1000;
  await arreter(env);
  return (APPAREILS * PAR_APPAREIL) / secondes;
}

async function parLeWifi() {
  const env = await preparer();
  const { app } = env;
  await pont(app, 'creer_collaborateur', { nomComplet: 'Awa Diallo', identifiant: 'awa', motDePasse: 'secret1', pin: '112233',
    role: 'operateur', telephoneWhatsapp: '', base: app.origine });
  const { port } = await pont(app, 'demarrer_serveur_wifi', { port: 0, snapshotJson: null });
  const { sel_hex: sel } = (await api(port, 'GET', '/api/wifi/salt?identifiant=awa')).corps;
  const nouveauSel = crypto.randomBytes(16).toString('hex');
  const premier = await api(port, 'POST', '/api/wifi/login', {
    identifiant: 'awa', pin_hash_hex: deriver('112233', sel), mot_de_passe_hash_hex: deriver('secret1', sel),
    nouveau_sel_hex: nouveauSel, nouveau_pin_hash_hex: deriver('445566', nouveauSel),
    nouveau_mdp_hash_hex: deriver('perso-awa', nouveauSel), device_label: 'Appareil 0',
  });
  assert.equal(premier.statut, 200);
  const acces = { pin_hash_hex: deriver('445566', nouveauSel), mot_de_passe_hash_hex: deriver('perso-awa', nouveauSel) };
  const jetons = [premier.corps.token];
  for (let a = 1; a < APPAREILS; a += 1) {
    const r = await api(port, 'POST', '/api/wifi/login', { identifiant: 'awa', ...acces, device_label: `Appareil ${a}` });
    assert.equal(r.statut, 200);
    jetons.push(r.corps.token);
  }

  // Horodatage des fiches stockées : compteur relu toutes les 50 ms par le pont.
  const stockees = [];
  let fini = false;
  const surveillance = (async () => {
    let vues = 0;
    while (!fini) {
      const n = (await pont(app, 'compter_fiches')).module2;
      for (; vues < n; vues += 1) stockees.push(performance.now());
      await new Promise((r) => setTimeout(r, 50));
    }
  })();

  const acceptees = [];
  let releves304 = 0;
  let relevesDepuis = 0;
  let relevesComplets = 0;
  const debut = performance.now();
  await Promise.all(jetons.map(async (jeton, a) => {
    let revision = null;
    let prochainReleve = performance.now() + 4000;
    for (let i = 0; i < PAR_APPAREIL; i += 1) {
      const r = await api(port, 'POST', '/api/wifi/mutate',
        { op_uuid: crypto.randomUUID(), type: 'upsert', table: TABLE, record: fiche(a, i) }, jeton);
      assert.equal(r.statut, 200, JSON.stringify(r.corps));
      acceptees.push(performance.now());
      if (performance.now() >= prochainReleve) {
        const s = await api(port, 'GET', `/api/wifi/snapshot${revision === null ? '' : `?depuis=${revision}`}`, null, jeton);
        if (s.statut === 304) releves304 += 1;
        else {
          if (s.corps.depuis === undefined) relevesComplets += 1;
          else relevesDepuis += 1;
          revision = s.corps.revision;
        }
        prochainReleve += 4000;
      }
    }
  }));
  const total = APPAREILS * PAR_APPAREIL;
  while (stockees.length < total) await new Promise((r) => setTimeout(r, 50));
  fini = true;
  await surveillance;
  const secondes = (stockees[total - 1] - debut) / 1000;
  // Le relevé suit l'ordre d'arrivée : la k-ième acceptée est la k-ième stockée.
  acceptees.sort((x, y) => x - y);
  const delais = acceptees.map((t, k) => stockees[k] - t);

  const fiches = await pont(app, 'lire_table', { table: TABLE });
  assert.equal(fiches.length, total);
  assert.equal(new Set(fiches.map((f) => f.mere_nom)).size, total);
  await pont(app, 'deverrouiller', { identifiant: 'Maman', pin: '123456' });
  const journal = await pont(app, 'lire_journal_recent', { limite: total + 100 });
  assert.equal(journal.filter((e) => e.action === 'CREATION' && e.utilisateur === 'awa').length, total);
  assert.equal((await pont(app, 'verifier_journal')).intact, true);
  await arreter(env);
  return {
    debit: total / secondes, mediane: quantile(delais, 0.5), p95: quantile(delais, 0.95), releves304, relevesDepuis, relevesComplets,
  };
}

// Octets reçus (en-têtes compris) pour une requête GET, connexion fermée par le serveur.
function octetsRecus(port, chemin, jeton) {
  return new Promise((resoudre, rejeter) => {
    const socket = net.connect(port, '127.0.0.1', () => {
      socket.end(`GET ${chemin} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nAuthorization: Bearer ${jeton}\r\n\r\n`);
    });
    const morceaux = [];
    socket.on('data', (d) => morceaux.push(d));
    socket.on('error', rejeter);
    socket.on('close', () => {
      const brut = Buffer.concat(morceaux);
      const corps = brut.subarray(brut.indexOf('\r\n\r\n') + 4).toString();
      resoudre({ octets: brut.length, statut: Number(brut.toString('latin1', 9, 12)), corps: corps ? JSON.parse(corps) : null });
    });
  });
}

// Un registre de FICHES fiches (paquet importé), un téléphone qui tient la dernière révision.
async function octetsParReleve() {
  const env = await preparer();
  const { app } = env;
  const fiches = Array.from({ length: FICHES }, (_, i) => ({
    ...fiche(0, i), op_uuid: crypto.randomUUID(), version_enregistrement: 1, cree_le: '2026-01-01T00:00:00.000Z',
    modifie_le: '2026-01-01T00:00:00.000Z', est_exemple: false, est_formation: false,
  }));
  await pont(app, 'importer_paquet_sync', { contenu: JSON.stringify({ version_format: 1, tables: { [TABLE]: fiches }, tombstones: [] }) });
  await pont(app, 'creer_collaborateur', { nomComplet: 'Awa Diallo', identifiant: 'awa', motDePasse: 'secret1', pin: '112233',
    role: 'gestionnaire', telephoneWhatsapp: '', base: app.origine });
  const { port } = await pont(app, 'demarrer_serveur_wifi', { port: 0, snapshotJson: null });
  const { sel_hex: sel } = (await api(port, 'GET', '/api/wifi/salt?identifiant=awa')).corps;
  const nouveauSel = crypto.randomBytes(16).toString('hex');
  const { token: jeton } = (await api(port, 'POST', '/api/wifi/login', {
    identifiant: 'awa', pin_hash_hex: deriver('112233', sel), mot_de_passe_hash_hex: deriver('secret1', sel),
    nouveau_sel_hex: nouveauSel, nouveau_pin_hash_hex: deriver('445566', nouveauSel),
    nouveau_mdp_hash_hex: deriver('perso-awa', nouveauSel), device_label: 'Mesure',
  })).corps;
  const complet = await octetsRecus(port, '/api/wifi/snapshot', jeton);
  assert.equal(complet.corps.tables[TABLE].length, FICHES);
  // La révision suivie par le téléphone avance quand le relevé a passé le changement au serveur.
  const apres = async (depuis) => {
    for (;;) {
      const r = await octetsRecus(port, `/api/wifi/snapshot?depuis=${depuis}`, jeton);
      if (r.statut === 200) return r;
      await new Promise((f) => setTimeout(f, 20));
    }
  };
  const changer = (f, n) => pont(app, 'enregistrer_fiche', { table: TABLE, fiche: { ...f, sage_femme: `Relue ${n}` }, formation: false });
  await changer(fiches[0], 0);
  const depuis = await apres(complet.corps.revision);
  assert.equal(depuis.corps.tables[TABLE].length, 1);
  const sansRevision = await octetsRecus(port, '/api/wifi/snapshot', jeton);
  // Un téléphone resté loin pendant 100 changements rattrape en une requête.
  const absent = depuis.corps.revision;
  for (let i = 1; i <= 100; i += 1) await changer(fiches[i], i);
  let rattrapage;
  for (;;) {
    rattrapage = await apres(absent);
    if ((rattrapage.corps.tables[TABLE] ?? []).length === 100) break;
    await new Promise((f) => setTimeout(f, 50));
  }
  await arreter(env);
  return { avec: depuis.octets, sans: sansRevision.octets, rattrapage: rattrapage.octets };
}

const wifi = await parLeWifi();
const reference = await parLePont();
const releve = await octetsParReleve();
console.log(`Échange Wi-Fi, ${APPAREILS} appareils × ${PAR_APPAREIL} créations : ${wifi.debit.toFixed(0)} fiches/s stockées `
  + `(pont direct ${reference.toFixed(0)} fiches/s, rapport Wi-Fi/pont ${(wifi.debit / reference).toFixed(2)}) ; `
  + `délai acceptée → stockée : médiane ${wifi.mediane.toFixed(0)} ms, p95 ${wifi.p95.toFixed(0)} ms ; `
  + `relevés d'instantané ${wifi.releves304} en 304, ${wifi.relevesDepuis} depuis la révision tenue, `
  + `${wifi.relevesComplets} complets ; chaque fiche stockée une fois, journalisée au nom de son auteur, chaîne intacte.`);
console.log(`Relevé d'un téléphone sur ${FICHES} fiches après une fiche changée : ${releve.avec} octets avec la révision `
  + `tenue, ${releve.sans} sans (rapport ${(releve.sans / releve.avec).toFixed(0)}×) ; 100 changements rattrapés en une `
  + `requête de ${releve.rattrapage} octets.`);
