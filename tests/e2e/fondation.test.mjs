// Chaîne complète en mode navigateur : page, noyau WebAssembly, pont et fichiers.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { appelerPont, capture, preparerSuite } from './outils.mjs';

describe('mode navigateur', () => {
  const suite = preparerSuite();

  test('sert la page et le noyau avec leurs types', async () => {
    const page = await fetch(suite.application.origine);
    assert.equal(page.status, 200);
    const html = await page.text();
    assert.match(html, /<html lang="fr" data-theme="clair">/);
    assert.match(html, /<title>ORVANE Natavia — Application hors ligne ORVANE<\/title>/);
    assert.match(html, /<div id="root"><\/div>/);
    const wasm = await fetch(`${suite.application.origine}assets/core.wasm`);
    assert.equal(wasm.headers.get('content-type'), 'application/wasm');
    const inconnu = await fetch(`${suite.application.origine}rejoindre-equipe`);
    assert.match(await inconnu.text(), /id="root"/, 'une adresse inconnue retombe sur la page');
    const icone = await fetch(`${suite.application.origine}icones/cadenas.svg`);
    assert.equal(icone.headers.get('content-type'), 'image/svg+xml');
  });

  test('refuse le pont sans jeton, avec un mauvais jeton ou un autre Host', async () => {
    assert.equal((await appelerPont(suite.application, 'etat_serveur_wifi', {}, null)).statut, 403);
    assert.equal((await appelerPont(suite.application, 'etat_serveur_wifi', {}, '0'.repeat(64))).statut, 403);
    // Vers 127.0.0.1 avec un autre Host : « localhost » peut se résoudre en ::1, où
    // l'application n'écoute pas.
    const { port, jeton } = suite.application;
    const autreHote = await new Promise((resoudre, rejeter) => {
      const requete = http.request({
        host: '127.0.0.1', port, path: '/__hote/etat_serveur_wifi', method: 'POST',
        headers: { Host: `localhost:${port}`, 'X-Natavia-Jeton': jeton },
      }, (reponse) => { reponse.resume(); resoudre(reponse.statusCode); });
      requete.on('error', rejeter);
      requete.end('{}');
    });
    assert.equal(autreHote, 403);
  });

  test('enregistre un fichier Base64 dans les documents, refuse le Base64 invalide sans rien créer', async () => {
    const invalide = await appelerPont(suite.application, 'enregistrer_fichier_local', {
      dossierApp: 'ORVANE Natavia', nomFichier: 'x.pdf', contenuBase64: 'SGVs-bG8', ouvrirApres: false,
    });
    assert.deepEqual(invalide.corps, { ok: false, erreur: 'Caractère base64 invalide', genre: 'argument_invalide' });
    assert.equal(fs.existsSync(path.join(suite.dossiers.documents, 'ORVANE Natavia')), false);

    const ok = await appelerPont(suite.application, 'enregistrer_fichier_local', {
      dossierApp: 'ORVANE Natavia', nomFichier: 'Fiche été/2024?.pdf', contenuBase64: Buffer.from('%PDF-1.7').toString('base64'), ouvrirApres: false,
    });
    const attendu = path.join(suite.dossiers.documents, 'ORVANE Natavia', 'Fiche _t__2024_.pdf');
    assert.deepEqual(ok.corps, { ok: true, resultat: attendu });
    assert.equal(fs.readFileSync(attendu, 'utf8'), '%PDF-1.7');
  });

  test('refuse les liens hors liste, les arguments mal typés et les commandes inconnues', async () => {
    const http = await appelerPont(suite.application, 'ouvrir_url_externe', { url: 'http://wa.me/22500000000' });
    assert.equal(http.corps.ok, false);
    const type = await appelerPont(suite.application, 'enregistrer_fichier_local', {
      dossierApp: 'A', nomFichier: 'b', contenuBase64: '', ouvrirApres: 'oui',
    });
    assert.equal(type.corps.ok, false);
    assert.match(type.corps.erreur, /ouvrirApres.*enregistrer_fichier_local/);
    const inconnue = await appelerPont(suite.application, 'formater_disque');
    assert.equal(inconnue.corps.ok, false);
  });

  test('la page charge le noyau et interroge l\'hôte', async () => {
    const page = await suite.navigateur.newPage();
    const erreurs = [];
    page.on('pageerror', (e) => erreurs.push(e.message));
    await page.goto(suite.application.adresse);
    // L'écran d'initialisation n'apparaît qu'après le noyau chargé et la réponse du pont (etat_demarrage).
    await page.getByText('Initialisation de l\'appareil maître').waitFor();
    assert.doesNotMatch(page.url(), /jeton=/, 'le jeton quitte la barre d\'adresse');
    await capture(page, 'fondation-premier-ecran');
    assert.deepEqual(erreurs, []);
    await page.close();
  });
});
