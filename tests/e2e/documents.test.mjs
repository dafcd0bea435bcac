// Documents A4 en mode navigateur : rapport de synthèse dans le visualiseur (pages,
// zoom, orientation, Échap, impression), textes hostiles, vue téléphone.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { appelerPont, capture, dossiersTemporaires, lancerApplication, lancerNavigateur } from './outils.mjs';

const TELEPHONE = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };
const BUREAU = { viewport: { width: 1280, height: 860 } };

async function ouvrir(navigateur, application, options, erreurs) {
  const contexte = await navigateur.newContext(options);
  // Aucune adresse extérieure n'est jamais jointe pendant les tests.
  await contexte.route(/^https?:\/\/(?!127\.0\.0\.1)/, (r) => r.abort());
  const page = await contexte.newPage();
  page.on('pageerror', (e) => erreurs.push(e.message));
  await page.goto(application.adresse);
  await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
  return page;
}

const visualiseur = (page) => page.locator('[data-test="visualiseur"]');
const pageCourante = (page) => page.locator('[data-test="page"]').textContent();
const statut = (page) => page.locator('[data-test="statut-visualiseur"]');

describe('documents A4', () => {
  let dossiers;
  let application;
  let navigateur;
  const erreurs = [];

  before(async () => {
    dossiers = dossiersTemporaires();
    application = await lancerApplication(dossiers);
    navigateur = await lancerNavigateur();
    const hostile = { nomOrganisme: 'Clinique <b>"Espoir"</b> & Fils 😀', villeSignature: '' };
    const r = await appelerPont(application, 'creer_proprietaire', { identifiant: 'Awa', pin: '123456', structure: hostile });
    assert.equal(r.corps.ok, true, JSON.stringify(r.corps));
    assert.equal((await appelerPont(application, 'generer_exemples')).corps.ok, true);
  });
  after(async () => {
    await navigateur?.close();
    await application?.arreter();
  });

  test('synthèse : une page, orientation, zoom borné, Échap, impression', async () => {
    const page = await ouvrir(navigateur, application, BUREAU, erreurs);
    await page.getByRole('button', { name: 'Rapport PDF / Imprimer la synthèse' }).click();
    await visualiseur(page).waitFor();
    assert.equal(await pageCourante(page), 'Page 1 sur 1');
    assert.equal(await page.locator('.feuille-titre').textContent(), 'Rapport de synthèse — Clinique <b>"Espoir"</b> & Fils 😀');
    assert.equal(await page.locator('.feuille-tableau tbody tr').count(), 5);
    assert.equal(await page.locator('.feuille-tableau tfoot td').first().textContent(), 'TOTAL GÉNÉRAL');
    assert.match(await page.locator('.feuille-fait').textContent(), /^Fait à ________, le \d\d\/\d\d\/\d{4}$/);
    assert.equal(await page.locator('[data-test="pied-feuille"]').textContent(), 'A4 Portrait · Page 1 sur 1');
    await capture(page, 'documents-synthese-bureau');

    for (let i = 0; i < 20; i += 1) await visualiseur(page).getByRole('button', { name: 'Zoom arrière' }).click();
    assert.equal(await page.locator('[data-test="zoom"]').textContent(), '20 %');
    await visualiseur(page).getByRole('button', { name: 'Largeur' }).click();
    assert.match(await page.locator('[data-test="zoom"]').textContent(), /^(100|\d\d) %$/);

    await visualiseur(page).getByRole('radio', { name: 'Paysage' }).click();
    assert.equal(await page.locator('[data-test="pied-feuille"]').textContent(), 'A4 Paysage · Page 1 sur 1');

    await visualiseur(page).getByRole('button', { name: 'Imprimer', exact: true }).click();
    await statut(page).filter({ hasText: 'imprimante' }).waitFor();
    assert.equal(await statut(page).textContent(), 'Aperçu d\'impression A4 envoyé vers l\'imprimante.');

    await visualiseur(page).getByRole('button', { name: 'Autres options PDF' }).click();
    await page.getByRole('menuitem', { name: 'Ouvrir dans lecteur externe' }).waitFor();
    await page.keyboard.press('Escape');
    assert.equal(await page.getByRole('menuitem').count(), 0, 'Échap ferme d\'abord le menu');
    assert.equal(await visualiseur(page).count(), 1);
    await page.keyboard.press('Escape');
    assert.equal(await visualiseur(page).count(), 0);
    await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor();
    await page.context().close();
  });

  test('téléphone : visualiseur en plein écran, fermé par le geste retour', async () => {
    const page = await ouvrir(navigateur, application, TELEPHONE, erreurs);
    await page.getByRole('button', { name: 'Rapport PDF / Imprimer la synthèse' }).click();
    await visualiseur(page).waitFor();
    const largeur = await visualiseur(page).evaluate((e) => e.getBoundingClientRect().width);
    assert.equal(largeur, 390);
    const zoom = Number((await page.locator('[data-test="zoom"]').textContent()).replace(' %', ''));
    assert.ok(zoom < 50, `feuille ajustée à la largeur du téléphone (${zoom} %)`);
    await capture(page, 'documents-synthese-telephone');
    await page.goBack();
    await visualiseur(page).waitFor({ state: 'detached' });
    await page.context().close();
    assert.deepEqual(erreurs, []);
  });
});
