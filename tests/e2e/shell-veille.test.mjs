// Veille d'inactivité de l'appareil principal, sur une horloge simulée : quinze minutes
// sans appui ni touche, ou passées en arrière-plan, verrouillent la session.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { appelerPont, preparerSuite } from './outils.mjs';

const TITRE = 'Tableau de bord — Mon Entreprise';

async function changerVisibilite(page, etat) {
  await page.evaluate((visibilite) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => visibilite });
    document.dispatchEvent(new Event('visibilitychange'));
  }, etat);
}

describe('coquille : verrouillage automatique', () => {
  const suite = preparerSuite({ proprietaire: { identifiant: 'proprietaire', structure: { nomOrganisme: 'Mon Entreprise' } } });

  async function pageOuverte() {
    const page = await suite.navigateur.newPage({ viewport: { width: 1280, height: 800 } });
    await page.clock.install();
    await page.goto(suite.application.adresse);
    await page.getByRole('heading', { name: TITRE }).waitFor();
    return page;
  }

  async function raison(page) {
    await page.locator('[data-test="raison"]').waitFor();
    return page.locator('[data-test="raison"]').textContent();
  }

  test('quinze minutes sans appui ni touche verrouillent ; un appui repousse l\'échéance', async () => {
    const page = await pageOuverte();
    await page.clock.runFor('14:00');
    await page.locator('.accueil').click();
    await page.clock.runFor('10:00');
    assert.equal(await page.getByRole('heading', { name: TITRE }).count(), 1, 'activité 10 min plus tôt : ouvert');
    await page.clock.runFor('05:15');
    assert.equal(await raison(page), 'Verrouillage automatique après 15 minutes d\'inactivité.');
    const etat = (await appelerPont(suite.application, 'etat_demarrage')).corps.resultat;
    assert.equal(etat.verrouille, true, 'la session de l\'hôte est fermée');
    await page.close();
  });

  test('quinze minutes en arrière-plan verrouillent au retour ; moins, la session continue', async () => {
    await appelerPont(suite.application, 'deverrouiller', { identifiant: 'proprietaire', pin: '123456' });
    const page = await pageOuverte();
    const maintenant = () => page.evaluate(() => Date.now());

    await changerVisibilite(page, 'hidden');
    await page.clock.setSystemTime(await maintenant() + 5 * 60 * 1000);
    await changerVisibilite(page, 'visible');
    assert.equal(await page.getByRole('heading', { name: TITRE }).count(), 1);

    await changerVisibilite(page, 'hidden');
    await page.clock.setSystemTime(await maintenant() + 15 * 60 * 1000);
    await changerVisibilite(page, 'visible');
    assert.equal(await raison(page), 'Verrouillage automatique après 15 minutes en arrière-plan.');
    await page.close();
  });
});
