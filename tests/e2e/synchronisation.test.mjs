// Paquets de synchronisation entre deux installations par l'écran d'équipe : ajouts,
// remplacements, suppressions reçues, puis le dialogue des conflits côte à côte.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { capture, lancerNavigateur } from './outils.mjs';
import { installer, ouvrirTableauDeBord, pont } from './installations.mjs';

const TABLE = 'consultations_prenatales';

const enregistrer = (installation, fiche) => pont(installation, 'enregistrer_fiche', { table: TABLE, fiche, formation: false });
const lireFiche = async (installation, id) => (await pont(installation, 'lire_table', { table: TABLE })).find((f) => f.id === id);

async function ouvrirEquipe(navigateur, installation, erreurs) {
  const page = await ouvrirTableauDeBord(navigateur, installation, erreurs);
  await page.locator('.barre-laterale [data-id="equipe"]').click();
  await page.locator('[data-test="exporter-paquet"]').waitFor();
  return page;
}

// Le message affiché après `action`, une fois qu'il a remplacé le précédent.
async function messageApres(page, action) {
  const message = page.locator('[data-test="message"]');
  const avant = await message.count() > 0 ? await message.textContent() : '';
  await action();
  await page.waitForFunction((ancien) => {
    const texte = document.querySelector('[data-test="message"]')?.textContent ?? '';
    return texte !== '' && texte !== ancien;
  }, avant);
  return message.textContent();
}

// Exporte par le bouton de l'écran d'équipe ; rend le chemin du paquet écrit.
async function exporterPaquet(page, suppressions) {
  const texte = await messageApres(page, () => page.locator('[data-test="exporter-paquet"]').click());
  assert.match(texte, new RegExp(`^Paquet de synchronisation exporté \\(incluant ${suppressions} suppression\\(s\\)\\)\\. `
    + 'Fichier enregistré dans : .*sync-nva-\\d+\\.json$'));
  return texte.replace(/^.*Fichier enregistré dans : /, '');
}

const importerPaquet = (page, chemin) => messageApres(page,
  () => page.locator('[data-test="fichier-paquet"]').setInputFiles(chemin));

describe('paquets de synchronisation', () => {
  let navigateur;
  let a;
  let b;
  const erreurs = [];

  before(async () => {
    navigateur = await lancerNavigateur();
    a = await installer('awa');
    b = await installer('binta');
  });
  after(async () => {
    await navigateur?.close();
    await a?.application.arreter();
    await b?.application.arreter();
    assert.deepEqual(erreurs, []);
  });

  test('ajoute, remplace, supprime, puis ouvre le dialogue pour une fiche modifiée des deux côtés', async () => {
    await enregistrer(a, { id: 'commune', patiente_nom: 'Awa Diallo', terme_semaines: 20 });
    await enregistrer(a, { id: 'a-supprimer', patiente_nom: 'Fanta' });
    await enregistrer(a, { id: 'a-remplacer', patiente_nom: 'Mariam' });
    await pont(a, 'enregistrer_fiche', { table: TABLE, fiche: { id: 'exercice' }, formation: true });
    const pageA = await ouvrirEquipe(navigateur, a, erreurs);
    const pageB = await ouvrirEquipe(navigateur, b, erreurs);

    const premier = await exporterPaquet(pageA, 0);
    assert.equal(await importerPaquet(pageB, premier),
      'Synchronisation : 3 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.');
    assert.equal(await lireFiche(b, 'exercice'), undefined, 'fiches de formation jamais exportées');

    // Les deux côtés passent « commune » en version 2 ; A seul change, supprime et ajoute.
    await enregistrer(a, { id: 'commune', patiente_nom: 'Awa Diallo', terme_semaines: 24 });
    await enregistrer(b, { id: 'commune', patiente_nom: 'Awa Diallo', terme_semaines: 22 });
    await enregistrer(a, { id: 'a-remplacer', patiente_nom: 'Mariam Traoré' });
    await pont(a, 'supprimer_fiches', { table: TABLE, ids: ['a-supprimer'] });
    await enregistrer(a, { id: 'nouvelle', patiente_nom: 'Kadi' });
    const second = await exporterPaquet(pageA, 1);
    assert.equal(await importerPaquet(pageB, second),
      'Synchronisation : 1 ajouté(s), 1 mis à jour, 1 supprimé(s), 1 conflit(s) à arbitrer.');
    assert.equal((await lireFiche(b, 'a-remplacer')).patiente_nom, 'Mariam Traoré');
    assert.equal(await lireFiche(b, 'a-supprimer'), undefined);
    assert.equal((await lireFiche(b, 'nouvelle')).patiente_nom, 'Kadi');

    const dialogue = pageB.getByRole('dialog', { name: 'Résolution de conflit de synchronisation' });
    await dialogue.getByRole('heading', { name: 'Conflit de synchronisation (1 restant)' }).waitFor();
    assert.match(await dialogue.locator('.ligne-conflit').textContent(),
      /^Module : Consultations prénatales \(CPN\) · Fiche commune\s*Conflit paquet local \(\.json\)$/);
    assert.deepEqual(await dialogue.locator('th').allTextContents(),
      ['Champ', 'Ma version locale (v2)', 'Version distante / Maître (v2)']);
    const differentes = dialogue.locator('tr.differe td');
    assert.deepEqual(await differentes.allTextContents(), ['Terme (SA)', '22', '24']);
    const champs = await dialogue.locator('[data-test="ligne-conflit"] td:first-child').allTextContents();
    assert.ok(!champs.some((c) => ['id', 'op_uuid', 'modifie_le', 'version_enregistrement'].includes(c)), champs.join());
    await capture(pageB, 'sync-conflit-bureau');

    assert.equal(await messageApres(pageB, () => dialogue.getByRole('button', { name: 'Garder ma version locale' }).click()),
      'Conflit résolu sur commune (version locale conservée).');
    await dialogue.waitFor({ state: 'detached' });
    const reglee = await lireFiche(b, 'commune');
    assert.equal(reglee.version_enregistrement, 3);
    assert.equal(reglee.terme_semaines, 22);
    const [entree] = await pont(b, 'lire_journal_recent', { limite: 1 });
    assert.deepEqual([entree.action, entree.cible, entree.details], ['CONFLIT_RESOLU_LOCAL', `${TABLE}:commune`, 'version=3']);

    // Le même paquet une seconde fois : la version réglée passe au-dessus, rien à arbitrer.
    assert.equal(await importerPaquet(pageB, second),
      'Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.');
    assert.equal(await dialogue.count(), 0);
    await pageA.context().close();
    await pageB.context().close();
  });
});
