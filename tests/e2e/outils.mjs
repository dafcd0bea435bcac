// Outils des tests navigateur : lance natavia en mode navigateur sur des dossiers
// temporaires et pilote Chromium (celui de Debian) avec playwright-core.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { chromium } from 'playwright-core';

const racine = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..');
export const binaire = process.env.NATAVIA_BINAIRE ?? path.join(racine, 'build', 'natavia');
export const dossierCaptures = path.join(racine, 'tests', 'e2e', 'captures');

// Dossiers de données et de documents neufs pour un test.
export function dossiersTemporaires() {
  const base = fs.mkdtempSync(path.join(os.tmpdir(), 'natavia-e2e-'));
  return { base, donnees: path.join(base, 'donnees'), documents: path.join(base, 'documents') };
}

// Démarre `natavia --navigateur` ; résout avec {adresse, origine, jeton, port, pid, arreter()}.
// `prefixe` : commande qui lance natavia (ex. prlimit pour borner ses descripteurs).
export function lancerApplication(dossiers, argumentsEnPlus = [], prefixe = []) {
  return new Promise((resoudre, rejeter) => {
    const commande = [...prefixe, binaire,
      '--navigateur', '--port', '0', '--donnees', dossiers.donnees, '--documents', dossiers.documents, ...argumentsEnPlus];
    const processus = spawn(commande[0], commande.slice(1), { stdio: ['ignore', 'pipe', 'pipe'] });
    let sortie = '';
    let erreurs = '';
    const delai = setTimeout(() => rejeter(new Error(`natavia n'a pas démarré : ${erreurs}`)), 15000);
    processus.stderr.on('data', (d) => { erreurs += d; });
    processus.stdout.on('data', (d) => {
      sortie += d;
      const m = sortie.match(/^Natavia : (http:\/\/127\.0\.0\.1:(\d+)\/)#jeton=([0-9a-f]{64})\n/);
      if (!m) return;
      clearTimeout(delai);
      resoudre({
        adresse: `${m[1]}#jeton=${m[3]}`,
        origine: m[1],
        port: Number(m[2]),
        jeton: m[3],
        pid: processus.pid,
        vivant: () => processus.exitCode === null && processus.signalCode === null,
        sortie: () => sortie,
        arreter: () => new Promise((fin) => {
          if (processus.exitCode !== null) return fin();
          processus.once('exit', () => fin());
          processus.kill('SIGTERM');
        }),
      });
    });
    processus.once('exit', (code) => {
      clearTimeout(delai);
      rejeter(new Error(`natavia s'est arrêté (code ${code}) : ${erreurs}`));
    });
  });
}

export async function lancerNavigateur() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// Appel direct du pont, comme le fait la page.
export async function appelerPont(application, commande, argumentsCommande = {}, jeton = application.jeton) {
  const reponse = await fetch(`${application.origine}__hote/${commande}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', ...(jeton ? { 'X-Natavia-Jeton': jeton } : {}) },
    body: JSON.stringify(argumentsCommande),
  });
  return { statut: reponse.status, corps: await reponse.json() };
}

// Empreinte d'un PIN ou d'un mot de passe, comme la dérive un appareil secondaire.
export const deriverEmpreinte = (secret, sel) => crypto.pbkdf2Sync(secret, Buffer.from(sel, 'hex'), 600000, 32, 'sha256')
  .toString('hex');

// Requête à l'API du partage Wi-Fi en boucle locale ; `jeton` : session d'un appareil secondaire.
export async function apiWifi(port, methode, chemin, corps, jeton) {
  const reponse = await fetch(`http://127.0.0.1:${port}${chemin}`, {
    method: methode,
    headers: { 'Content-Type': 'application/json', ...(jeton ? { Authorization: `Bearer ${jeton}` } : {}) },
    body: corps ? JSON.stringify(corps) : undefined,
  });
  return { statut: reponse.status, corps: await reponse.json() };
}

// Les bonnes réponses d'un module, lues par le noyau du programme lui-même.
export function bonnesReponses(moduleId) {
  const sortie = execFileSync(binaire, ['noyau', 'questions_module', JSON.stringify({ moduleId })]).toString();
  return JSON.parse(sortie).resultat.map((q) => q.bonneIndex);
}

// La page entière est prise en agrandissant la fenêtre un instant, ce qui peut faire passer
// l'écran par une autre disposition : `pleinePage: false` garde ce qu'une fenêtre ouverte
// (calendrier, menu) tient seulement dans l'état de son composant.
export async function capture(page, nom, { pleinePage = true } = {}) {
  fs.mkdirSync(dossierCaptures, { recursive: true });
  await page.screenshot({ path: path.join(dossierCaptures, `${nom}.png`), fullPage: pleinePage });
}

// Mise en place commune d'une suite : dossiers neufs, application lancée, Chromium ouvert
// et, si `proprietaire` est donné ({identifiant, structure?}), Propriétaire créé par le pont
// (PIN 123456) ; `argumentsApplication` s'ajoutent à la ligne de commande. Les champs de l'objet rendu sont remplis avant le premier test ; tout est
// arrêté après la suite. `ouvrir(options)` ouvre la page dans un contexte neuf et range ses
// erreurs de script dans `erreurs`.
export const PIN = '123456';

export function preparerSuite({ proprietaire = null, argumentsApplication = [] } = {}) {
  const suite = {
    dossiers: null,
    application: null,
    navigateur: null,
    erreurs: [],
    async ouvrir(options = {}) {
      const contexte = await suite.navigateur.newContext(options);
      const page = await contexte.newPage();
      page.on('pageerror', (e) => suite.erreurs.push(e.message));
      await page.goto(suite.application.adresse);
      return page;
    },
  };
  before(async () => {
    suite.dossiers = dossiersTemporaires();
    suite.application = await lancerApplication(suite.dossiers, argumentsApplication);
    suite.navigateur = await lancerNavigateur();
    if (proprietaire) {
      const creation = await appelerPont(suite.application, 'creer_proprietaire', { pin: PIN, structure: {}, ...proprietaire });
      assert.equal(creation.corps.ok, true, JSON.stringify(creation.corps));
    }
  });
  after(async () => {
    await suite.navigateur?.close();
    await suite.application?.arreter();
  });
  return suite;
}

// La valeur de `condition` dès qu'elle est vraie, relue toutes les 100 ms ; échoue au délai.
export async function attendre(condition, message, delaiMs = 15000) {
  const fin = Date.now() + delaiMs;
  for (;;) {
    const valeur = await condition();
    if (valeur) return valeur;
    if (Date.now() > fin) throw new Error(`Délai dépassé : ${message}`);
    await new Promise((r) => { setTimeout(r, 100); });
  }
}

// Attend que le texte de `locator` vaille `attendu` (texte ou expression) : la liste d'un module
// se redessine quand sa vue arrive, un instant après l'action. Au délai, l'assertion échoue sur
// le dernier texte lu.
export async function attendreTexte(locator, attendu, delaiMs = 10000) {
  const convient = (texte) => (attendu instanceof RegExp ? attendu.test(texte) : texte === attendu);
  const fin = Date.now() + delaiMs;
  let texte = await locator.textContent();
  while (!convient(texte) && Date.now() < fin) {
    await new Promise((r) => { setTimeout(r, 50); });
    texte = await locator.textContent();
  }
  if (attendu instanceof RegExp) assert.match(texte, attendu);
  else assert.equal(texte, attendu);
  return texte;
}
