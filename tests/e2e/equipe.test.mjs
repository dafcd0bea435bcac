// Écran « Équipe & Wi-Fi » et serveur Wi-Fi, en boucle locale : partage activé depuis
// l'écran, collaborateur créé avec son invitation dont le QR Code se décode vers son
// lien, parcours d'un appareil secondaire en Python (http.client), révocation de
// l'appareil depuis l'écran, session reprise après redémarrage, connexions muettes.
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {
  PIN, apiWifi, appelerPont, capture, deriverEmpreinte, lancerApplication, preparerSuite,
} from './outils.mjs';

const BUREAU = { viewport: { width: 1280, height: 900 } };
const ici = path.dirname(new URL(import.meta.url).pathname);

// L'appareil secondaire en Python (http.client) : sa sortie JSON.
function clientPython(...args) {
  return JSON.parse(execFileSync('python3', [path.join(ici, 'client_wifi.py'), ...args.map(String)], { timeout: 60000 })
    .toString());
}

function decoderQr(urlData, dossier) {
  const svg = decodeURIComponent(urlData.slice(urlData.indexOf(',') + 1));
  fs.writeFileSync(path.join(dossier, 'qr.svg'), svg);
  execFileSync('rsvg-convert', ['-w', '400', '-h', '400', '-b', 'white', '-o', path.join(dossier, 'qr.png'),
    path.join(dossier, 'qr.svg')]);
  return execFileSync('zbarimg', ['-q', '--raw', path.join(dossier, 'qr.png')], { stdio: ['ignore', 'pipe', 'ignore'] })
    .toString().trim();
}

const ECOUTE = ['--ecoute-wifi', '127.0.0.1'];

describe('équipe et partage Wi-Fi', () => {
  const suite = preparerSuite({
    proprietaire: { identifiant: 'Maman', structure: { nomOrganisme: 'Maternité Espoir', signataireNom: 'Mme Kouassi' } },
    argumentsApplication: ECOUTE,
  });
  let page;
  let port;
  let code;
  let jetonGarde;

  before(async () => {
    page = await suite.ouvrir(BUREAU);
    await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
    await page.locator('.barre-laterale [data-id="equipe"]').click();
    await page.getByRole('heading', { name: 'Partage Wi-Fi local multi-appareils' }).waitFor();
  });

  test('le partage activé depuis l\'écran annonce son adresse', async () => {
    await page.getByRole('button', { name: 'Activer le partage Wi-Fi local' }).click();
    const badge = page.locator('[data-test="etat-wifi"]');
    await badge.filter({ hasText: 'Actif' }).waitFor();
    const m = (await badge.textContent()).trim().match(/^Actif · http:\/\/127\.0\.0\.1:(\d+)$/);
    assert.ok(m, await badge.textContent());
    port = Number(m[1]);
    assert.match(await page.locator('[data-test="message-equipe"]').textContent(), /^Partage Wi-Fi local actif sur http:\/\/127\.0\.0\.1:/);
    await page.getByText('Aucun collaborateur connecté pour le moment.', { exact: false }).waitFor();
  });

  test('un collaborateur créé reçoit une invitation dont le QR Code mène à son lien', async () => {
    await page.locator('#equipe-nomComplet').fill('Bob Kaba');
    await page.locator('#equipe-identifiant').fill(' Bob ');
    await page.locator('#equipe-pin').pressSequentially('11a2233');
    assert.equal(await page.locator('#equipe-pin').inputValue(), '112233');
    await page.locator('#equipe-motDePasse').fill('secret1');
    await page.getByRole('button', { name: 'Créer collaborateur & invitation 15 min' }).click();
    const message = page.locator('[data-test="message-equipe"]');
    await message.filter({ hasText: 'Collaborateur créé' }).waitFor({ timeout: 20000 });
    code = (await page.locator('[data-test="code-invitation"]').textContent()).trim();
    assert.match(code, /^\d{6}$/);
    assert.equal(await message.textContent(), `Collaborateur créé (premier accès protégé). Invitation ${code} valable 15 minutes prête.`);
    const lien = (await page.locator('[data-test="lien-invitation"]').textContent()).trim();
    assert.equal(lien, `http://127.0.0.1:${port}/rejoindre-equipe?invite=${code}`);
    const qr = await page.locator('[data-test="qr-invitation"]').getAttribute('src');
    assert.equal(decoderQr(qr, suite.dossiers.base), lien);
    const ligne = page.locator('tr[data-identifiant="bob"]');
    assert.match(await ligne.textContent(), /bobBob KabaOpérateurÀ personnaliserActif/);
    await capture(page, 'equipe-invitation-bureau');

    // Un identifiant qui ne diffère que par la casse est refusé, le formulaire garde ses valeurs.
    await page.locator('#equipe-nomComplet').fill('Autre');
    await page.locator('#equipe-identifiant').fill('BOB');
    await page.locator('#equipe-pin').fill('123456');
    await page.locator('#equipe-motDePasse').fill('secret2');
    await page.getByRole('button', { name: 'Créer collaborateur & invitation 15 min' }).click();
    await message.filter({ hasText: 'Cet identifiant existe déjà sur cet appareil.' }).waitFor();
    assert.equal(await page.locator('#equipe-identifiant').inputValue(), 'BOB');
  });

  test('un appareil secondaire en Python rejoint, change ses secrets et lit l\'instantané', async () => {
    const vu = clientPython('parcours', port, code, 'bob', '112233', 'secret1');
    assert.equal(vu.info[0], 200);
    assert.equal(vu.info[1].mode_principal, true);
    assert.equal(vu.info[1].structure_nom, 'Maternité Espoir');
    assert.equal(vu.rejoindre[0], 200);
    assert.equal(vu.rejoindre[1].premier_acces, true);
    assert.deepEqual(vu.login_sans_nouveau, [400, { ok: false, erreur: 'Premier accès : vous devez définir votre nouveau '
      + 'mot de passe personnel (6+ caractères) et votre nouveau PIN à 6 chiffres.' }]);
    assert.equal(vu.login[0], 200);
    assert.equal(vu.login[1].token_longueur, 64);
    assert.equal(vu.login[1].compte.premier_acces, false);
    assert.equal(vu.login[1].compte.pin_hash_hex, undefined);
    assert.equal(vu.snapshot[0], 200);
    assert.deepEqual(vu.snapshot[1].tables, ['caisse_maternite', 'consultations_prenatales', 'planification_familiale',
      'registre_accouchements', 'soins_postnataux']);
    assert.deepEqual(vu.snapshot_sans_jeton, [401, { ok: false, erreur: 'Jeton de session manquant.' }]);
    assert.deepEqual(vu.snapshot_304, [304, null]);

    // L'écran montre l'appareil, puis le révoque : son jeton est refusé aussitôt.
    const ligne = page.locator('[data-test="appareils"] tr', { hasText: 'Python http.client' });
    await ligne.waitFor({ timeout: 10000 });
    assert.match(await page.locator('[data-test="appareils"] h3').textContent(), /^Appareils secondaires connectés \(1\)$/);
    await capture(page, 'equipe-appareil-connecte');
    await ligne.getByRole('button', { name: 'Révoquer cet appareil' }).click();
    await page.locator('[data-test="message-equipe"]')
      .filter({ hasText: 'Appareil « bob (Python http.client) » déconnecté et révoqué immédiatement.' }).waitFor();
    assert.deepEqual(clientPython('instantane', port, vu.token),
      { statut: 401, erreur: 'Session révoquée par le Propriétaire.', identifiant: null });

    // Une seconde session, gardée pour le redémarrage.
    const sel = (await apiWifi(port, 'GET', '/api/wifi/salt?identifiant=BOB')).corps.sel_hex;
    const connexion = await apiWifi(port, 'POST', '/api/wifi/login', { identifiant: 'bob', pin_hash_hex: deriverEmpreinte('654321', sel),
      mot_de_passe_hash_hex: deriverEmpreinte('nouveau-secret', sel), device_label: 'Tablette' });
    assert.equal(connexion.statut, 200, JSON.stringify(connexion.corps));
    jetonGarde = connexion.corps.token;
  });

  test('le rapport des accès s\'ouvre dans le visualiseur et s\'enregistre en PDF', async () => {
    await page.getByRole('button', { name: 'Aperçu & PDF A4' }).click();
    const visualiseur = page.locator('[data-test="visualiseur"]');
    await visualiseur.waitFor();
    assert.equal((await visualiseur.locator('.visualiseur-titre').textContent()).trim(),
      'État des accès d\'équipe & partage Wi-Fi local');
    const feuille = await visualiseur.locator('.visualiseur-scene').textContent();
    for (const attendu of [`Serveur Wi-Fi actif : http://127.0.0.1:${port}`, 'Bob Kaba', 'Opérateur', 'À personnaliser']) {
      assert.ok(feuille.includes(attendu), attendu);
    }
    await capture(page, 'equipe-rapport-visualiseur');
    await visualiseur.getByRole('button', { name: 'Enregistrer PDF' }).click();
    const statut = visualiseur.locator('[data-test="statut-visualiseur"]');
    await statut.filter({ hasText: 'Fichier enregistré dans : ' }).waitFor({ timeout: 20000 });
    const chemin = (await statut.textContent()).replace('Fichier enregistré dans : ', '').trim();
    assert.equal(path.basename(chemin), 'Equipe-WiFi-nva-portrait.pdf');
    const texte = execFileSync('pdftotext', ['-layout', chemin, '-']).toString();
    assert.match(texte, /bob +Bob Kaba +Opérateur +À personnaliser +Actif/);
    await visualiseur.getByRole('button', { name: 'Fermer' }).click();
    await visualiseur.waitFor({ state: 'detached' });
  });

  test('deux cents connexions muettes n\'empêchent pas de répondre', async () => {
    assert.deepEqual(clientPython('muettes', port, 200), { statut: 200, mode_principal: true });
  });

  test('après redémarrage de l\'application et du serveur, la session valable est reprise', async () => {
    await suite.application.arreter();
    suite.application = await lancerApplication(suite.dossiers, ECOUTE);
    const application = suite.application;
    assert.equal((await appelerPont(application, 'deverrouiller', { identifiant: 'Maman', pin: PIN })).corps.ok, true);
    const demarrage = await appelerPont(application, 'demarrer_serveur_wifi', { port: 0, snapshotJson: null });
    assert.equal(demarrage.corps.ok, true, JSON.stringify(demarrage.corps));
    const nouveauPort = demarrage.corps.resultat.port;
    assert.deepEqual(clientPython('instantane', nouveauPort, jetonGarde), { statut: 200, erreur: null, identifiant: 'bob' });
    const journal = await appelerPont(application, 'lire_journal_recent', { limite: 20 });
    const actions = journal.corps.resultat.map((e) => e.action);
    for (const action of ['DEMARRAGE_WIFI_LOCAL', 'AJOUT_COLLABORATEUR', 'REVOCATION_APPAREIL_WIFI']) {
      assert.ok(actions.includes(action), actions.join(','));
    }
    assert.deepEqual(suite.erreurs, []);
  });
});
