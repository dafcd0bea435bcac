// Garde de navigation : quitter un formulaire de module non enregistré pose la question,
// « Continuer la saisie » reste, « Quitter sans enregistrer » part.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { capture, preparerSuite } from './outils.mjs';

describe('coquille : garde des saisies non enregistrées', () => {
  const suite = preparerSuite({ proprietaire: { identifiant: 'proprietaire' } });

  test('bureau : la question retient la navigation jusqu\'à la réponse', async () => {
    const page = await suite.navigateur.newPage({ viewport: { width: 1280, height: 800 } });
    await page.goto(suite.application.adresse);
    await page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' }).waitFor();
    await page.locator('.barre-laterale [data-id="module1"]').click();
    await page.getByRole('button', { name: 'Nouvel enregistrement' }).click();
    await page.locator('#champ-patiente_nom').fill('Awa Mbemba');

    const garde = page.locator('[data-test="garde-navigation"]');
    await page.locator('.barre-laterale [data-id="aide"]').click();
    await garde.waitFor();
    assert.match(await garde.textContent(), /Un formulaire en cours comporte des modifications non enregistrées\./);
    await capture(page, 'shell-garde-bureau');
    await garde.getByRole('button', { name: 'Continuer la saisie' }).click();
    await garde.waitFor({ state: 'detached' });
    assert.equal(await page.locator('#champ-patiente_nom').inputValue(), 'Awa Mbemba');

    await page.locator('.barre-laterale [data-id="accueil"]').click();
    await garde.getByRole('button', { name: 'Quitter sans enregistrer' }).click();
    await page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' }).waitFor();
    await page.close();
  });

  test('un verrouillage automatique pendant la question l\'efface : rien ne la rouvre au déverrouillage', async () => {
    const page = await suite.navigateur.newPage({ viewport: { width: 1280, height: 800 } });
    await page.clock.install();
    await page.goto(suite.application.adresse);
    await page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' }).waitFor();
    await page.locator('.barre-laterale [data-id="module1"]').click();
    await page.getByRole('button', { name: 'Nouvel enregistrement' }).click();
    await page.locator('#champ-patiente_nom').fill('Awa Mbemba');
    await page.locator('.barre-laterale [data-id="aide"]').click();
    await page.locator('[data-test="garde-navigation"]').waitFor();

    await page.clock.runFor('15:30');
    await page.locator('[data-test="raison"]').waitFor();
    await page.locator('#verrou-pin').pressSequentially('123456');
    await page.getByRole('button', { name: 'Déverrouiller l\'application' }).click();
    await page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' }).waitFor({ timeout: 15000 });
    assert.equal(await page.locator('[data-test="garde-navigation"]').count(), 0);
    await page.close();
  });

  test('téléphone : pas de barre du bas sur le formulaire ; le verrou ne pose pas la question', async () => {
    const contexte = await suite.navigateur.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
    const page = await contexte.newPage();
    await page.goto(suite.application.adresse);
    await page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' }).waitFor();
    await page.locator('.barre-inferieure [data-id="module1"]').click();
    await page.locator('.barre-inferieure').waitFor();
    await page.getByRole('button', { name: 'Nouvel enregistrement' }).click();
    await page.locator('.barre-inferieure').waitFor({ state: 'detached' });
    await page.locator('#champ-patiente_nom').fill('Awa Mbemba');
    await page.getByRole('button', { name: 'Verrouiller la session' }).click();
    await page.locator('[data-test="raison"]').waitFor();
    assert.equal(await page.locator('[data-test="garde-navigation"]').count(), 0);
    await contexte.close();
  });
});
