// Écran des paramètres en mode navigateur : identité et pays, visuels importés
// (réduits et réécrits par la page), retour au manuscrit, orientations, densité,
// exemples, et échec du magasin montré sans rien écrire.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { appelerPont, attendre, capture, preparerSuite } from './outils.mjs';

const TELEPHONE = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };
const BUREAU = { viewport: { width: 1280, height: 860 } };

async function ouvrir(suite, options) {
  const page = await suite.ouvrir(options);
  await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
  return page;
}

async function allerAuxParametres(page, telephone) {
  if (telephone) {
    await page.locator('.barre-inferieure [data-id="plus"]').click();
    await page.locator('.tiroir [data-id="parametres"]').click();
  } else {
    await page.locator('.entete [data-id="parametres"]').click();
  }
  await page.locator('.ecran-parametres').waitFor();
}

const message = (page) => page.locator('[data-test="message-parametres"] span');

// Image dessinée par le navigateur lui-même, rendue en octets au type demandé.
async function imageDessinee(page, largeur, hauteur, type) {
  const base64 = await page.evaluate(([l, h, t]) => {
    const toile = document.createElement('canvas');
    toile.width = l;
    toile.height = h;
    const c = toile.getContext('2d');
    const degrade = c.createLinearGradient(0, 0, l, h);
    degrade.addColorStop(0, '#1D3F91');
    degrade.addColorStop(1, '#E8A808');
    c.fillStyle = degrade;
    c.fillRect(0, 0, l, h);
    return toile.toDataURL(t).split(',')[1];
  }, [largeur, hauteur, type]);
  return Buffer.from(base64, 'base64');
}

async function dimensions(page, dataUrl) {
  return page.evaluate(async (url) => {
    const i = new Image();
    i.src = url;
    await i.decode();
    return [i.naturalWidth, i.naturalHeight];
  }, dataUrl);
}

const structure = async (application) => (await appelerPont(application, 'lire_structure')).corps.resultat;

describe('écran des paramètres', () => {
  const suite = preparerSuite({ proprietaire: { identifiant: 'Awa' } });

  test('le pays réécrit les mentions ; l\'identité enregistrée est journalisée', async () => {
    const page = await ouvrir(suite, BUREAU);
    await allerAuxParametres(page, false);
    await page.locator('#param-nomOrganisme').fill('Clinique « Espoir » & Fils');
    await page.locator('#param-mentionsDroite').fill('Mentions tapées à la main');
    await page.locator('#param-paysCode').selectOption('CD');
    assert.equal(await page.locator('#param-mentionsDroite').inputValue(),
      'République démocratique du Congo\nDevise : CDF (CDF)');
    await capture(page, 'parametres-identite-bureau');
    // Modifiée mais pas enregistrée : seul l'écran la connaît.
    assert.equal((await structure(suite.application)).nomOrganisme, 'Mon Entreprise');
    await page.getByRole('button', { name: 'Enregistrer l\'identité' }).click();
    await page.waitForFunction(() => document.querySelector('[data-test="message-parametres"]'));
    assert.equal(await message(page).textContent(), 'Identité et préférences documentaires enregistrées.');
    const s = await structure(suite.application);
    assert.equal(s.nomOrganisme, 'Clinique « Espoir » & Fils');
    assert.equal(s.paysCode, 'CD');
    assert.equal(s.devise, 'CDF');
    assert.equal(s.mentionsDroite, 'République démocratique du Congo\nDevise : CDF (CDF)');
    const journal = (await appelerPont(suite.application, 'lire_journal_recent', { limite: 1 })).corps.resultat;
    assert.equal(journal[0].action, 'MAJ_PARAMETRES');
    assert.equal(journal[0].details, 'Clinique « Espoir » & Fils');

    // Une rubrique seule, puis de nouveau toutes.
    await page.getByRole('tab', { name: 'Identité' }).click();
    assert.equal(await page.locator('.carte-parametres').count(), 1);
    await page.getByRole('tab', { name: 'Identité' }).click();
    assert.equal(await page.locator('.carte-parametres').count(), 5);
    await page.context().close();
  });

  test('visuels : image réduite à 1 200 px, WebP réécrit en PNG, retour au manuscrit', async () => {
    const page = await ouvrir(suite, BUREAU);
    await allerAuxParametres(page, false);
    const logo = await imageDessinee(page, 2400, 1600, 'image/png');
    await page.locator('[data-visuel="logoDataUrl"] input[type=file]').setInputFiles({ name: 'logo.png', mimeType: 'image/png', buffer: logo });
    await page.locator('img[alt="Aperçu logo"]').waitFor();
    assert.equal(await message(page).textContent(), 'Visuel importé et activé pour vos documents A4.');
    let s = await structure(suite.application);
    assert.equal(s.afficherLogo, true);
    assert.match(s.logoDataUrl, /^data:image\/png;base64,/);
    assert.deepEqual(await dimensions(page, s.logoDataUrl), [1200, 800]);

    const cachet = await imageDessinee(page, 300, 300, 'image/webp');
    await page.locator('[data-visuel="cachetDataUrl"] input[type=file]').setInputFiles({ name: 'cachet.webp', mimeType: 'image/webp', buffer: cachet });
    await page.locator('img[alt="Aperçu cachet"]').waitFor();
    s = await structure(suite.application);
    assert.match(s.cachetDataUrl, /^data:image\/png;base64,/);
    assert.deepEqual(await dimensions(page, s.cachetDataUrl), [300, 300]);

    await page.locator('[data-visuel="signatureDataUrl"] input[type=file]').setInputFiles({ name: 'signature.png', mimeType: 'image/png', buffer: Buffer.from('pas une image') });
    await page.waitForFunction(() => document.querySelector('[data-test="message-parametres"] span')?.textContent.startsWith('Impossible'));
    assert.equal(await message(page).textContent(), 'Impossible de charger ce fichier image.');
    assert.equal((await structure(suite.application)).signatureDataUrl, undefined);

    await page.getByRole('button', { name: 'Retour au manuscrit' }).click();
    await page.waitForFunction(() => document.querySelector('[data-test="message-parametres"] span')?.textContent.startsWith('Retour'));
    s = await structure(suite.application);
    assert.equal(s.apposerCachet, false);
    assert.equal(s.apposerSignature, false);
    assert.equal(s.afficherLogo, true, 'le logo reste affiché');
    assert.match(s.cachetDataUrl, /^data:image\/png/, 'les images restent stockées');
    await capture(page, 'parametres-visuels-bureau');
    await page.context().close();
  });

  test('téléphone : orientations mémorisées, densité du compte, exemples', async () => {
    const page = await ouvrir(suite, TELEPHONE);
    await allerAuxParametres(page, true);
    await page.locator('.ligne-orientation[data-genre="fiche"]').getByRole('radio', { name: 'Paysage' }).click();
    assert.equal(await message(page).textContent(), 'Orientation des fiches individuelles enregistrée : Paysage.');
    const preferences = async () => (await appelerPont(suite.application, 'lire_preferences')).corps.resultat;
    // L'écriture de la préférence part après le message : relue jusqu'à son arrivée.
    const orientation = await attendre(async () => (await preferences())['orvane-doc-orientation-v1'], 'orientation écrite');
    assert.equal(JSON.parse(orientation).fiche, 'landscape');
    await page.getByRole('button', { name: 'Rétablir les recommandations (Portrait / Paysage)' }).click();
    await attendre(async () => (await preferences())['orvane-doc-orientation-v1'] === undefined, 'orientation retirée');

    assert.equal(await page.locator('.curseur-parametre span').first().textContent(), 'Hauteur (40 dp)');
    await page.locator('.curseur-parametre input').first().fill('50');
    assert.equal(await page.locator('.curseur-parametre span').first().textContent(), 'Hauteur (50 dp)');
    assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('#exemple-densite')).height), '50px');
    const compte = (await appelerPont(suite.application, 'etat_demarrage')).corps.resultat.compteCourant.id;
    assert.equal(JSON.parse((await preferences())[`orvane-form-affichage-android-${compte}`]).hauteurChampPx, 50);
    await page.getByRole('button', { name: 'Rétablir (40 dp / 2 dp)' }).click();
    assert.equal(await page.locator('.curseur-parametre span').first().textContent(), 'Hauteur (40 dp)');

    await page.getByRole('button', { name: 'Générer des exemples' }).click();
    await page.waitForFunction(() => /créés/.test(document.querySelector('[data-test="message-parametres"] span')?.textContent));
    assert.equal(await message(page).textContent(), '10 exemples créés.');
    await capture(page, 'parametres-affichage-telephone');
    await page.getByRole('button', { name: 'Effacer les exemples' }).click();
    await page.waitForFunction(() => /supprimés/.test(document.querySelector('[data-test="message-parametres"] span')?.textContent));
    assert.equal(await message(page).textContent(), '10 exemples supprimés (vos fiches réelles sont préservées).');
    await page.context().close();
  });

  test('un échec du magasin à l\'enregistrement est montré, rien n\'est écrit', async () => {
    const page = await ouvrir(suite, BUREAU);
    await allerAuxParametres(page, false);
    const base = path.join(suite.dossiers.donnees, 'orvane_com_orvane_natavia.sqlite3');
    execFileSync('sqlite3', [base, "CREATE TRIGGER refus BEFORE INSERT ON parametres BEGIN SELECT RAISE(ABORT, 'disque plein'); END;"]);
    await page.locator('#param-villeSignature').fill('Pointe-Noire');
    await page.getByRole('button', { name: 'Enregistrer l\'identité' }).click();
    await page.waitForFunction(() => /Enregistrement impossible/.test(document.querySelector('[data-test="message-parametres"] span')?.textContent));
    assert.equal(await message(page).textContent(), 'Enregistrement impossible : Erreur du stockage local.');
    execFileSync('sqlite3', [base, 'DROP TRIGGER refus;']);
    assert.notEqual((await structure(suite.application)).villeSignature, 'Pointe-Noire');
    await page.context().close();
    assert.deepEqual(suite.erreurs, []);
  });
});
