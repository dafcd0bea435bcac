// Dispositions de la coquille : tablette, clavier virtuel sur téléphone, densité des
// champs et remplacement du préréglage large sur téléphone.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { appelerPont, capture, preparerSuite } from './outils.mjs';

const TITRE = 'Tableau de bord — Mon Entreprise';

describe('coquille : dispositions', () => {
  const suite = preparerSuite({ proprietaire: { identifiant: 'Awa' } });

  test('tablette : bouton Retour hors de l\'accueil, tiroir Modules, pas de barre latérale', async () => {
    const page = await suite.navigateur.newPage({ viewport: { width: 820, height: 1180 } });
    await page.goto(suite.application.adresse);
    await page.getByRole('heading', { name: TITRE }).waitFor();
    assert.equal(await page.locator('.barre-laterale').count(), 0);
    assert.equal(await page.locator('.entete [data-id="retour"]').count(), 0, 'pas de Retour sur l\'accueil');
    await page.getByRole('button', { name: 'Modules', exact: true }).click();
    await page.getByRole('dialog', { name: 'Modules' }).getByRole('button', { name: 'Aide interactive' }).click();
    await page.locator('.barre-contextuelle').getByRole('heading', { name: 'Aide interactive' }).waitFor();
    await capture(page, 'shell-aide-tablette');
    await page.locator('.entete [data-id="retour"]').click();
    await page.getByRole('heading', { name: TITRE }).waitFor();
    await page.close();
  });

  test('téléphone : densité du téléphone, préréglage large remplacé, classe du clavier', async () => {
    const large = JSON.stringify({ hauteurChampPx: 44, espacementLibellePx: 8, personnaliseParUtilisateur: false, versionSchema: 2 });
    await appelerPont(suite.application, 'ecrire_preference', { cle: 'orvane-form-affichage-android', valeur: large });
    const contexte = await suite.navigateur.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
    const page = await contexte.newPage();
    await page.goto(suite.application.adresse);
    await page.getByRole('heading', { name: TITRE }).waitFor();
    const variable = (nom) => page.evaluate((n) => document.documentElement.style.getPropertyValue(n), nom);
    assert.equal(await variable('--hauteur-champ'), '40px');
    assert.equal(await variable('--espacement-libelle'), '2px');
    const reecrit = { hauteurChampPx: 40, espacementLibellePx: 2, personnaliseParUtilisateur: false, versionSchema: 2 };
    const compteId = (await appelerPont(suite.application, 'etat_demarrage')).corps.resultat.compteCourant.id;
    for (const cle of ['orvane-form-affichage-android', `orvane-form-affichage-android-${compteId}`]) {
      let valeur;
      for (let essai = 0; essai < 50; essai += 1) {
        valeur = (await appelerPont(suite.application, 'lire_preferences')).corps.resultat[cle];
        if (valeur !== undefined && valeur !== large) break;
        await page.waitForTimeout(100);
      }
      assert.deepEqual(JSON.parse(valeur), reecrit, cle);
    }

    await page.getByRole('button', { name: 'Verrouiller la session' }).click();
    const classeClavier = () => page.evaluate(() => document.documentElement.classList.contains('orvane-kb-open'));
    await page.locator('#verrou-pin').focus();
    assert.equal(await classeClavier(), true);
    await page.locator('#verrou-pin').blur();
    await page.waitForFunction(() => !document.documentElement.classList.contains('orvane-kb-open'));

    await page.setViewportSize({ width: 1280, height: 800 });
    await page.waitForFunction(() => !document.documentElement.classList.contains('orvane-apk-phone'));
    assert.equal(await variable('--hauteur-champ'), '44px', 'la disposition large reprend sa densité');
    await contexte.close();
  });
});
