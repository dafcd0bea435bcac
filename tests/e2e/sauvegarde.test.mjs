// Sauvegarde chiffrée depuis l'écran des paramètres : déchiffrée par un programme
// indépendant (Python), refusée sans rien changer (phrase fausse, octet modifié), puis
// restaurée sur une installation vide.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { capture, lancerNavigateur } from './outils.mjs';
import { installer, ouvrirTableauDeBord, pont } from './installations.mjs';

const PHRASE = 'phrase des sages-femmes';
const TABLES = ['consultations_prenatales', 'registre_accouchements', 'soins_postnataux', 'planification_familiale',
  'caisse_maternite'];
const racine = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..');

// Tables de modules, identité et longueur du journal : ce qu'un refus doit laisser intact.
async function etat(installation) {
  const tables = {};
  for (const table of TABLES) tables[table] = await pont(installation, 'lire_table', { table });
  return {
    tables,
    structure: (await pont(installation, 'lire_structure')),
    journal: (await pont(installation, 'tete_journal')).total,
  };
}

async function ouvrirParametres(navigateur, installation, erreurs) {
  const page = await ouvrirTableauDeBord(navigateur, installation, erreurs);
  await page.locator('.entete [data-id="parametres"]').click();
  await page.locator('[data-test="exporter-sauvegarde"]').waitFor();
  return page;
}

async function saisirPhrase(page, phrase) {
  await page.locator('[data-test="phrase-secrete"]').fill(phrase);
  await page.locator('[data-test="valider-sauvegarde"]').click();
}

describe('sauvegarde chiffrée', () => {
  let navigateur;
  let a;
  let b;
  let fichier;
  const erreurs = [];

  before(async () => {
    navigateur = await lancerNavigateur();
    a = await installer('awa', { nomOrganisme: 'Maternité Espoir' });
    b = await installer('binta', { nomOrganisme: 'Clinique vide' });
    await pont(a, 'generer_exemples');
    await pont(a, 'enregistrer_fiche',
      { table: 'consultations_prenatales', fiche: { id: 'reelle', patiente_nom: 'Awa Diallo' }, formation: false });
    await pont(a, 'enregistrer_fiche',
      { table: 'soins_postnataux', fiche: { id: 'exercice', patiente_nom: 'Cas d\'école' }, formation: true });
  });
  after(async () => {
    await navigateur?.close();
    await a?.application.arreter();
    await b?.application.arreter();
    assert.deepEqual(erreurs, []);
  });

  test('exportée depuis les paramètres, elle se déchiffre avec Python en la charge attendue', async () => {
    const page = await ouvrirParametres(navigateur, a, erreurs);
    await page.locator('[data-test="exporter-sauvegarde"]').click();
    const dialogue = page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
    await dialogue.getByRole('heading', { name: 'Exporter une sauvegarde chiffrée' }).waitFor();
    await saisirPhrase(page, 'abcde');
    assert.equal(await page.locator('[data-test="erreur-sauvegarde"]').textContent(),
      'La phrase secrète doit contenir au moins 6 caractères.');
    await capture(page, 'sauvegarde-export-phrase-courte');
    await page.locator('[data-test="phrase-secrete"]').pressSequentially('f');
    assert.equal(await page.locator('[data-test="erreur-sauvegarde"]').count(), 0, 'la saisie efface l\'erreur');
    await saisirPhrase(page, PHRASE);
    await dialogue.waitFor({ state: 'detached' });
    const message = await page.locator('[data-test="message-parametres"] span').textContent();
    assert.match(message, /^Sauvegarde chiffrée AES-256-GCM créée\. Fichier enregistré dans : /);
    fichier = message.replace(/^.*Fichier enregistré dans : /, '');
    assert.match(path.basename(fichier), /^nva-sauvegarde-\d+\.orvane\.json$/);
    await capture(page, 'sauvegarde-exportee');
    await page.context().close();

    const texte = fs.readFileSync(fichier, 'utf8');
    assert.doesNotMatch(texte, new RegExp(PHRASE));
    const enveloppe = JSON.parse(texte);
    assert.deepEqual(Object.keys(enveloppe).sort(), ['algorithme', 'donnees', 'iterations', 'iv', 'kdf', 'sel', 'version']);
    assert.equal(enveloppe.iterations, 600000);
    assert.equal(enveloppe.sel.length, 16);
    assert.equal(enveloppe.iv.length, 12);
    assert.match(texte, /\n {2}"sel": \[\n {4}\d+,\n/, 'un octet par ligne, indentation de deux espaces');

    const clair = execFileSync('python3', [path.join(racine, 'tests', 'outils', 'dechiffrer_sauvegarde.py'), fichier],
      { input: PHRASE, encoding: 'utf8' });
    const charge = JSON.parse(clair);
    assert.equal(charge.application, 'com.orvane.natavia');
    assert.equal(charge.structure.nomOrganisme, 'Maternité Espoir');
    for (const table of TABLES) assert.deepEqual(charge[table], await pont(a, 'lire_table', { table }), table);
    assert.ok(charge.soins_postnataux.some((f) => f.est_formation === true), 'fiches de formation comprises');
    assert.deepEqual(charge.tete_journal, await pont(a, 'tete_journal'));
    assert.equal(charge.comptes, undefined);
  });

  test('phrase fausse ou octet changé : le message unique et rien de changé ; puis restaurée sur l\'installation vide', async () => {
    const enveloppe = JSON.parse(fs.readFileSync(fichier, 'utf8'));
    enveloppe.donnees[20] = (enveloppe.donnees[20] + 1) % 256;
    const abime = path.join(b.dossiers.base, 'abime.orvane.json');
    fs.writeFileSync(abime, JSON.stringify(enveloppe, null, 2));

    const avant = await etat(b);
    const page = await ouvrirParametres(navigateur, b, erreurs);
    const dialogue = page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
    for (const [nomCas, chemin, phrase] of [['octet changé', abime, PHRASE], ['phrase fausse', fichier, 'pas la bonne']]) {
      await page.locator('[data-test="fichier-sauvegarde"]').setInputFiles(chemin);
      await dialogue.getByRole('heading', { name: 'Restaurer une sauvegarde chiffrée' }).waitFor();
      await saisirPhrase(page, phrase);
      const erreur = page.locator('[data-test="erreur-sauvegarde"]');
      await erreur.waitFor();
      assert.equal(await erreur.textContent(), 'Phrase secrète incorrecte ou fichier de sauvegarde invalide.', nomCas);
      if (nomCas === 'octet changé') await capture(page, 'sauvegarde-restauration-refusee');
      assert.deepEqual(await etat(b), avant, nomCas);
      await dialogue.getByRole('button', { name: 'Annuler' }).click();
      await dialogue.waitFor({ state: 'detached' });
    }

    await page.locator('[data-test="fichier-sauvegarde"]').setInputFiles(fichier);
    await saisirPhrase(page, PHRASE);
    await dialogue.waitFor({ state: 'detached' });
    const attendu = await etat(a);
    const lignes = TABLES.reduce((n, t) => n + attendu.tables[t].length, 0);
    assert.equal(await page.locator('[data-test="message-parametres"] span').textContent(),
      `Sauvegarde restaurée : 5 module(s), ${lignes} fiche(s).`);
    await capture(page, 'sauvegarde-restauree');
    await page.context().close();

    const apres = await etat(b);
    assert.deepEqual(apres.tables, attendu.tables);
    assert.equal(apres.structure.nomOrganisme, 'Maternité Espoir');
    assert.equal(apres.journal, avant.journal + 1);
    const [entree] = await pont(b, 'lire_journal_recent', { limite: 1 });
    assert.equal(entree.action, 'RESTAURATION_SAUVEGARDE');
    assert.equal(entree.utilisateur, 'binta');
    assert.equal(entree.details, `tables=5;lignes=${lignes}`);
    const demarrage = await pont(b, 'etat_demarrage');
    assert.deepEqual(demarrage.comptes.map((c) => c.identifiant), ['binta'], 'comptes jamais touchés');
  });
});
