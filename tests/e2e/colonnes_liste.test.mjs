// Colonnes de la liste d'un module : un code n'est jamais coupé, un nom passe sur deux
// lignes avant d'être coupé, une valeur coupée se lit en entier au survol et au focus,
// et l'étiquette d'un exemple ne cache pas le numéro de reçu.
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { appelerPont, capture, preparerSuite } from './outils.mjs';

const BUREAU = { viewport: { width: 1280, height: 860 } };
const TELEPHONE = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };
const NOM_LONG = 'Patiente Ngouabi-Mavoungou Bienvenue Grâce-Divine épouse Mabiala-Nkounkou';
// Un code importé, plus long que ceux que l'application propose, et fait de lettres larges.
const CODE_LONG = 'CON-2026-0048-BIS-MW';
const RECU = 'REC-2026-7310';

async function enregistrer(suite, table, fiche) {
  const r = await appelerPont(suite.application, 'enregistrer_fiche', { table, fiche: { ...fiche, est_exemple: false }, formation: false });
  assert.equal(r.corps.ok, true, JSON.stringify(r.corps));
}

async function ouvrirModule(suite, options, moduleId) {
  const page = await suite.ouvrir(options);
  await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
  if (options === TELEPHONE) {
    const direct = page.locator(`.barre-inferieure [data-id="${moduleId}"]`);
    if (await direct.count() === 0) await page.locator('.barre-inferieure [data-id="plus"]').click();
    await page.locator(`[data-id="${moduleId}"]`).last().click();
  } else {
    await page.locator(`.barre-laterale [data-id="${moduleId}"]`).click();
  }
  await page.locator('.defilement-liste tr.ligne').first().waitFor();
  return page;
}

// Codes dessinés : le texte, et s'il déborde de son élément ou de sa cellule.
const mesurerCodes = (liste) => liste.locator('td[data-role="code"]').evaluateAll((cellules) => cellules.map((td) => {
  const code = td.querySelector('.texte-cellule');
  return {
    texte: code.textContent,
    coupe: code.scrollWidth > code.clientWidth || td.scrollWidth > td.clientWidth
      || code.getBoundingClientRect().right > td.getBoundingClientRect().right + 0.5,
  };
}));

describe('colonnes de la liste', () => {
  const suite = preparerSuite({ proprietaire: { identifiant: 'Awa' } });

  before(async () => {
    assert.equal((await appelerPont(suite.application, 'generer_exemples')).corps.ok, true);
    const cpn = { date_cpn: '02/12/2026', telephone_patiente: '+242 06 000 00 00', rang_cpn: 'Urgence obstétricale',
      terme_semaines: 30, montant_attendu: 5000, montant_verse: 5000, statut: 'Grossesse à risque' };
    await enregistrer(suite, 'consultations_prenatales', { ...cpn, code_cpn: 'CON-2026-4817', patiente_nom: NOM_LONG });
    await enregistrer(suite, 'consultations_prenatales', { ...cpn, code_cpn: CODE_LONG, patiente_nom: 'Awa' });
    await enregistrer(suite, 'caisse_maternite', {
      numero_recu: RECU, date_operation: '02/12/2026', type_mouvement: 'Entrée (Recette patiente)',
      rubrique_maternite: 'Indemnité garde sage-femme', tiers_nom: NOM_LONG, montant_mvt: 25000,
      mode_paiement: 'Espèces', statut: 'Acompte séjour',
    });
  });

  test('à 1280 px, barre latérale ouverte : codes entiers, noms sur deux lignes, texte complet au focus', async () => {
    const page = await ouvrirModule(suite, BUREAU, 'module1');
    assert.ok(await page.locator('.barre-laterale').isVisible());
    const liste = page.locator('[data-test="liste-large"]');
    const codes = await mesurerCodes(liste);
    assert.deepEqual(codes.map((c) => c.texte).sort(), ['CON-2026-4817', CODE_LONG, 'CPN-NVA-01', 'CPN-NVA-02'].sort());
    assert.deepEqual(codes.filter((c) => c.coupe), []);
    assert.equal(await liste.evaluate((el) => el.scrollWidth > el.clientWidth), false, 'la liste tient dans sa boîte');

    const nom = liste.locator('td[data-role="nom"] .texte-cellule', { hasText: 'Ngouabi' });
    const mesureNom = () => nom.evaluate((el) => ({
      lignes: Math.round(el.clientHeight / parseFloat(getComputedStyle(el).lineHeight)),
      coupe: el.scrollHeight > el.clientHeight + 1 || el.scrollWidth > el.clientWidth + 1,
    }));
    assert.deepEqual(await mesureNom(), { lignes: 2, coupe: true }, 'deux lignes pleines, puis coupé');
    assert.equal(await nom.getAttribute('title'), NOM_LONG);
    const court = liste.locator('td[data-role="nom"] .texte-cellule', { hasText: /^Awa$/ });
    assert.equal(await court.getAttribute('tabindex'), null, 'une valeur entière ne s\'ajoute pas au parcours clavier');
    await capture(page, 'colonnes-liste-cpn-1280');

    // Au clavier : le nom coupé est atteint par Tab et se montre alors en entier.
    await liste.getByRole('checkbox', { name: 'Tout sélectionner' }).focus();
    let atteint = false;
    for (let i = 0; i < 40 && !atteint; i += 1) {
      await page.keyboard.press('Tab');
      atteint = await nom.evaluate((el) => el === document.activeElement);
    }
    assert.ok(atteint, 'le nom coupé reçoit le focus au clavier');
    const ouvert = await mesureNom();
    assert.equal(ouvert.coupe, false, 'au focus le nom se lit en entier');
    assert.ok(ouvert.lignes >= 2);
    assert.equal(await nom.textContent(), NOM_LONG);
    await capture(page, 'colonnes-liste-cpn-focus-1280');
    await page.context().close();
  });

  test('caisse à 1280 px : l\'étiquette EXEMPLE ne cache pas le numéro de reçu', async () => {
    const page = await ouvrirModule(suite, BUREAU, 'module5');
    const liste = page.locator('[data-test="liste-large"]');
    assert.deepEqual((await mesurerCodes(liste)).filter((c) => c.coupe), []);
    const exemples = await liste.locator('tr.ligne').filter({ hasText: 'EXEMPLE' }).evaluateAll((lignes) => lignes.map((tr) => {
      const td = tr.querySelector('td[data-role="code"]');
      const etiquette = td.querySelector('.etiquette-exemple').getBoundingClientRect();
      const code = td.querySelector('.texte-cellule').getBoundingClientRect();
      const cellule = td.getBoundingClientRect();
      const recouvre = etiquette.left < code.right && code.left < etiquette.right
        && etiquette.top < code.bottom && code.top < etiquette.bottom;
      const dedans = (r) => r.left >= cellule.left && r.right <= cellule.right && r.top >= cellule.top && r.bottom <= cellule.bottom;
      return { recouvre, visibles: dedans(etiquette) && dedans(code) };
    }));
    assert.deepEqual(exemples, [{ recouvre: false, visibles: true }, { recouvre: false, visibles: true }]);
    await liste.locator('td[data-role="code"]', { hasText: RECU }).waitFor();
    await capture(page, 'colonnes-liste-caisse-1280');
    await page.context().close();
  });

  // Des codes de la longueur de ceux que l'application propose tiennent dans la boîte ; un
  // code importé plus long fait défiler la liste de côté plutôt que d'être coupé.
  test('à 390 px : les codes restent entiers dans la liste du téléphone', async () => {
    for (const [moduleId, tient] of [['module1', false], ['module5', true]]) {
      const page = await ouvrirModule(suite, TELEPHONE, moduleId);
      const liste = page.locator('[data-test="liste-compacte"]');
      assert.deepEqual((await mesurerCodes(liste)).filter((c) => c.coupe), [], moduleId);
      if (tient) assert.equal(await liste.evaluate((el) => el.scrollWidth > el.clientWidth), false, moduleId);
      await capture(page, `colonnes-liste-${moduleId}-390`);
      await page.context().close();
    }
    assert.deepEqual(suite.erreurs, []);
  });
});
