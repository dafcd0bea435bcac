// Coquille de l'application en mode navigateur : premier démarrage, création du
// Propriétaire, exemples, session gardée au rechargement, verrouillage et PIN.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { appelerPont, capture, lancerApplication, preparerSuite } from './outils.mjs';

const TELEPHONE = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };
const BUREAU = { viewport: { width: 1280, height: 800 } };
const RAISON_DEMARRAGE = 'Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.';

async function taperPinAuPave(page, chiffres) {
  for (const c of chiffres) await page.locator(`.pave-pin [data-touche="${c}"]`).click();
}

describe('coquille : premier démarrage, session et verrouillage', () => {
  const suite = preparerSuite();

  test('un dossier vide ouvre l\'initialisation de l\'appareil maître', async () => {
    const telephone = await suite.ouvrir(TELEPHONE);
    await telephone.getByText('Initialisation de l\'appareil maître').waitFor();
    assert.equal(await telephone.title(), 'ORVANE Natavia — Application hors ligne ORVANE');
    assert.doesNotMatch(telephone.url(), /jeton=/, 'le jeton quitte la barre d\'adresse');
    assert.equal(await telephone.locator('#verrou-pin').count(), 0, 'pas d\'écran PIN au premier démarrage');
    assert.equal(await telephone.locator('#inst-identifiant').inputValue(), 'proprietaire');
    assert.match(await telephone.locator('#inst-pays option:checked').textContent(), /^République du Congo \(\+242 — FCFA\)$/);
    await capture(telephone, 'shell-installation-telephone');

    // Étape 2 puis retour : le brouillon garde l'étape mais jamais le PIN.
    await telephone.locator('#inst-pin').pressSequentially('12ab34567');
    assert.equal(await telephone.locator('#inst-pin').inputValue(), '123456', 'lettres effacées, septième chiffre ignoré');
    await telephone.getByRole('button', { name: 'Configurer ma structure' }).click();
    assert.equal(await telephone.locator('#inst-fonction').inputValue(), 'Le Directeur');
    await capture(telephone, 'shell-installation-etape2-telephone');
    const preferences = (await appelerPont(suite.application, 'lire_preferences')).corps.resultat;
    const brouillon = JSON.parse(preferences['orvane-assistant-draft-v1']);
    assert.equal(brouillon.etape, 2);
    assert.doesNotMatch(preferences['orvane-assistant-draft-v1'], /123456/);
    await telephone.context().close();
  });

  test('créer le Propriétaire dès l\'étape 1 ouvre le tableau de bord, une seule fois', async () => {
    const page = await suite.ouvrir(BUREAU);
    await page.getByRole('button', { name: 'Précédent' }).click();
    await page.locator('#inst-pin').fill('123456');
    await capture(page, 'shell-installation-bureau');
    const creer = page.getByRole('button', { name: 'Créer le compte et démarrer' });
    await creer.click();
    await creer.click({ force: true, timeout: 500 }).catch(() => {});
    await page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' }).waitFor({ timeout: 15000 });
    const etat = (await appelerPont(suite.application, 'etat_demarrage')).corps.resultat;
    assert.equal(etat.comptes.length, 1, 'un seul Propriétaire');
    assert.equal(etat.comptes[0].nom_complet, 'proprietaire');
    assert.equal(etat.structure.signataireFonction, 'Le Directeur');
    const preferences = (await appelerPont(suite.application, 'lire_preferences')).corps.resultat;
    assert.equal(preferences['orvane-assistant-draft-v1'], undefined, 'brouillon retiré');
    await page.context().close();
  });

  test('les exemples portent le total à 10 et le bouton disparaît ; le rechargement garde la session', async () => {
    const page = await suite.ouvrir(BUREAU);
    await page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' }).waitFor();
    const total = page.locator('[data-test="Total enregistrements"]');
    assert.equal(await total.textContent(), '0');
    assert.equal(await page.locator('[data-test="Modules intégrés"]').textContent(), '5');
    await capture(page, 'shell-accueil-vide-bureau');
    await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
    await page.waitForFunction(() => document.querySelector('[data-test="Total enregistrements"]')?.textContent === '10');
    assert.equal(await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).count(), 0);
    assert.equal(await page.locator('.carte-module[data-module="module1"] .badge').textContent(), '2');
    await capture(page, 'shell-accueil-exemples-bureau');

    await page.reload();
    await page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' }).waitFor();
    assert.equal(await total.textContent(), '10');
    assert.equal(await page.locator('#verrou-pin').count(), 0);
    await page.context().close();
  });

  test('le retour ne quitte jamais l\'application et revient de la pile', async () => {
    const page = await suite.ouvrir(BUREAU);
    const titre = page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' });
    await titre.waitFor();
    const adresse = page.url();
    await page.goBack();
    await page.keyboard.press('Escape');
    await titre.waitFor();
    assert.equal(page.url(), adresse, 'toujours dans l\'application');

    await page.locator('.barre-laterale [data-id="module2"]').click();
    await page.getByRole('heading', { name: 'Salle d\'accouchement & Naissances' }).waitFor();
    await page.locator('.barre-laterale [data-id="apropos"]').click();
    await page.locator('.barre-contextuelle').getByRole('heading', { name: 'À propos' }).waitFor();
    await capture(page, 'shell-apropos-bureau');
    await page.goBack();
    await page.getByRole('heading', { name: 'Salle d\'accouchement & Naissances' }).waitFor();
    await page.locator('.barre-contextuelle').waitFor({ state: 'detached' });
    await page.keyboard.press('Escape');
    await titre.waitFor();
    await page.context().close();
  });

  test('sur téléphone : barre du bas, tiroirs et thème sombre', async () => {
    const page = await suite.ouvrir(TELEPHONE);
    await page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' }).waitFor();
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('orvane-apk-phone')), true);
    assert.deepEqual(await page.locator('.puce').allTextContents(),
      ['République du Congo · FCFA', 'proprietaire (Propriétaire)']);
    assert.deepEqual(await page.locator('.barre-inferieure button').allTextContents(),
      ['CPN', 'Naissances', 'Postnatal', 'Plus']);
    assert.equal(await page.getByRole('button', { name: 'Changer de thème' }).count(), 0, 'pas de thème dans l\'en-tête');
    await capture(page, 'shell-accueil-telephone');

    await page.getByRole('button', { name: 'Modules' }).click();
    await page.getByRole('dialog', { name: 'Modules' }).waitFor();
    await capture(page, 'shell-tiroir-modules-telephone');
    await page.getByRole('dialog', { name: 'Modules' }).getByRole('button', { name: 'Fermer' }).click();

    await page.locator('.barre-inferieure [data-id="plus"]').click();
    const plus = page.getByRole('dialog', { name: 'Plus' });
    await plus.waitFor();
    assert.deepEqual(await plus.locator('h3').allTextContents(),
      ['Autres modules', 'Compte, Outils & Administration', 'Affichage & Session']);
    await capture(page, 'shell-tiroir-plus-telephone');
    await plus.getByRole('button', { name: 'Mode sombre' }).click();
    await plus.waitFor({ state: 'detached' });
    assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), 'sombre');
    await capture(page, 'shell-accueil-sombre-telephone');
    await page.reload();
    await page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' }).waitFor();
    assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), 'sombre', 'thème gardé');
    await page.locator('.barre-inferieure [data-id="plus"]').click();
    await page.getByRole('dialog', { name: 'Plus' }).getByRole('button', { name: 'Mode clair' }).click();
    await page.context().close();
  });

  test('le verrouillage manuel ramène à l\'écran PIN', async () => {
    const page = await suite.ouvrir(BUREAU);
    await page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' }).waitFor();
    const verrou = page.getByRole('button', { name: 'Verrouiller la session' });
    assert.equal(await verrou.getAttribute('title'), 'Verrouiller (proprietaire)');
    await verrou.click();
    await page.locator('[data-test="raison"]').waitFor();
    assert.equal(await page.locator('[data-test="raison"]').textContent(), 'Session verrouillée manuellement.');
    assert.equal(await page.locator('#verrou-compte').inputValue(), 'proprietaire');
    await capture(page, 'shell-verrouillage-manuel-bureau');
    // Un rechargement repart du démarrage : la raison du verrouillage ne revient pas.
    await page.reload();
    await page.locator('[data-test="raison"]').waitFor();
    assert.equal(await page.locator('[data-test="raison"]').textContent(),
      'Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.');
    await page.context().close();
  });

  test('un nouveau processus demande le PIN ; mauvais PIN, puis le bon au pavé', async () => {
    await suite.application.arreter();
    suite.application = await lancerApplication(suite.dossiers);
    const page = await suite.ouvrir(TELEPHONE);
    await page.locator('[data-test="raison"]').waitFor();
    assert.equal(await page.locator('[data-test="raison"]').textContent(), RAISON_DEMARRAGE);
    assert.equal(await page.locator('[data-test="etat-pin"]').textContent(), 'Saisissez vos 6 chiffres');
    await capture(page, 'shell-verrouillage-telephone');

    await page.locator('#verrou-pin').pressSequentially('00x00009');
    assert.equal(await page.locator('#verrou-pin').inputValue(), '000000');
    assert.equal(await page.locator('[data-test="etat-pin"]').textContent(), '6 / 6 chiffres saisis — prêt à déverrouiller');
    await page.getByRole('button', { name: 'Déverrouiller l\'application' }).click();
    await page.getByText('Code PIN incorrect. Veuillez réessayer.').waitFor({ timeout: 15000 });
    assert.match(await page.locator('#verrou-pin').getAttribute('class'), /en-erreur/);
    assert.equal(await page.locator('#verrou-pin').inputValue(), '', 'PIN vidé');
    assert.equal(await page.locator('[data-test="etat-pin"]').textContent(), 'Code PIN erroné — saisissez vos 6 chiffres');
    await capture(page, 'shell-pin-incorrect-telephone');

    await taperPinAuPave(page, '1234567');
    assert.equal(await page.locator('#verrou-pin').inputValue(), '123456', 'septième chiffre du pavé ignoré');
    assert.doesNotMatch(await page.locator('#verrou-pin').getAttribute('class'), /en-erreur/, 'la frappe efface la marque');
    await page.locator('.pave-pin [data-touche="OK"]').click();
    await page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' }).waitFor({ timeout: 15000 });
    assert.equal(await page.locator('[data-test="Total enregistrements"]').textContent(), '10');
    await page.context().close();
  });

  test('un hôte qui ne répond plus laisse un message français et un écran utilisable', async () => {
    const page = await suite.ouvrir(BUREAU);
    await page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' }).waitFor();
    await page.getByRole('button', { name: 'Verrouiller la session' }).click();
    await page.locator('#verrou-pin').fill('123456');
    await suite.application.arreter();
    await page.getByRole('button', { name: 'Déverrouiller l\'application' }).click();
    const message = page.locator('.message-erreur');
    await message.waitFor();
    assert.match(await message.textContent(), /ne répond pas/);
    assert.equal(await page.getByRole('button', { name: 'Déverrouiller l\'application' }).isEnabled(), true);
    assert.doesNotMatch(await page.locator('#verrou-pin').getAttribute('class'), /en-erreur/);
    suite.application = await lancerApplication(suite.dossiers);
    await page.context().close();
  });

  test('aucune erreur de script', () => {
    assert.deepEqual(suite.erreurs, []);
  });
});
