// Sauvegarde chiffrée depuis l'écran des paramètres : déchiffrée par un programme
// indépendant (Python), refusée sans rien changer (phrase fausse, octet modifié), puis
// restaurée sur une installation vide après confirmation de sa date et de ses fiches ;
// fichier vide signalé ; sauvegarde de plus de 256 Mio restaurée en mémoire bornée.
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
    const attendu = await etat(a);
    const lignes = TABLES.reduce((n, t) => n + attendu.tables[t].length, 0);
    // Rien n'est remplacé avant la confirmation, qui nomme la date et les fiches de la sauvegarde.
    const confirmation = dialogue.locator('[data-test="confirmation-restauration"]');
    await confirmation.waitFor();
    assert.match(await confirmation.textContent(), new RegExp(
      `Remplacer les données de cet appareil \\?Sauvegarde du \\d\\d/\\d\\d/\\d{4} à \\d\\d:\\d\\d : ${lignes} fiche\\(s\\) dans 5 module\\(s\\)\\.`));
    assert.deepEqual(await etat(b), avant);
    await capture(page, 'sauvegarde-confirmation');
    await dialogue.locator('[data-test="confirmer-restauration"]').click();
    await dialogue.waitFor({ state: 'detached' });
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

  test('un fichier vide est signalé sans ouvrir le dialogue', async () => {
    const page = await ouvrirParametres(navigateur, b, erreurs);
    await page.locator('[data-test="fichier-sauvegarde"]').setInputFiles(
      { name: 'vide.orvane.json', mimeType: 'application/json', buffer: Buffer.alloc(0) });
    await page.locator('[data-test="message-parametres"] span')
      .filter({ hasText: 'Ce fichier de sauvegarde est vide : rien à restaurer.' }).waitFor();
    assert.equal(await page.locator('[data-test="dialogue-sauvegarde"]').count(), 0);
    await page.context().close();
  });

  test('une sauvegarde de plus de 256 Mio exportée par l\'application se restaure, avec sa progression, en mémoire bornée', async () => {
    const grande = await installer('mariam', { nomOrganisme: 'Grande maternité' });
    const cible = await installer('fatou', { nomOrganisme: 'Cible' });
    try {
      // 1 100 fiches de 30 000 caractères d'observations, écrites directement dans la base :
      // une fois chiffrées et écrites octet par octet, plus de 256 Mio.
      const fiches = 1100;
      execFileSync('sqlite3', [path.join(grande.dossiers.donnees, 'orvane_com_orvane_natavia.sqlite3'),
        `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ${fiches})
         INSERT INTO consultations_prenatales (id, doc) SELECT 'g' || i, json_object('id', 'g' || i,
           'patiente_nom', 'Patiente ' || i, 'modifie_le', '2026-01-01T00:00:00.000Z',
           'observations', hex(randomblob(15000))) FROM n;`]);
      const export_ = await ouvrirParametres(navigateur, grande, erreurs);
      await export_.locator('[data-test="exporter-sauvegarde"]').click();
      await saisirPhrase(export_, PHRASE);
      const message = export_.locator('[data-test="message-parametres"] span');
      await message.filter({ hasText: 'Fichier enregistré dans : ' }).waitFor({ timeout: 120000 });
      const grosFichier = (await message.textContent()).replace(/^.*Fichier enregistré dans : /, '');
      assert.ok(fs.statSync(grosFichier).size > 256 * 1024 * 1024, `${fs.statSync(grosFichier).size} octets`);
      await export_.context().close();

      const page = await ouvrirParametres(navigateur, cible, erreurs);
      // Les étapes affichées pendant la restauration : la page se redessine tout du long.
      await page.evaluate(() => {
        window.etapesVues = new Set();
        new MutationObserver(() => {
          const texte = document.querySelector('[data-test="progression-sauvegarde"] span')?.textContent;
          if (texte) window.etapesVues.add(texte);
        }).observe(document.body, { subtree: true, childList: true, characterData: true });
      });
      await page.locator('[data-test="fichier-sauvegarde"]').setInputFiles(grosFichier);
      const dialogue = page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
      await page.locator('[data-test="progression-sauvegarde"]').waitFor();
      await capture(page, 'sauvegarde-grande-lecture');
      // La phrase se tape pendant l'envoi du fichier ; la validation attend qu'il soit reçu.
      await page.locator('[data-test="phrase-secrete"]').fill(PHRASE);
      await page.locator('[data-test="valider-sauvegarde"]:not([disabled])').waitFor({ timeout: 240000 });
      await page.locator('[data-test="valider-sauvegarde"]').click();
      const confirmation = dialogue.locator('[data-test="confirmation-restauration"]');
      await confirmation.waitFor({ timeout: 240000 });
      assert.match(await confirmation.textContent(), / : 1 100 fiche\(s\) dans 5 module\(s\)\. Elles remplaceront les 0 fiche\(s\)/);
      await dialogue.locator('[data-test="confirmer-restauration"]').click();
      // Pendant l'écriture, Échap et Retour laissent le dialogue ouvert jusqu'à son message.
      await dialogue.getByText('Restauration en cours…').waitFor();
      await page.keyboard.press('Escape');
      await page.goBack();
      await page.waitForTimeout(300);
      assert.equal(await dialogue.locator('[data-test="progression-sauvegarde"]').count(), 1);
      await dialogue.waitFor({ state: 'detached', timeout: 240000 });
      assert.equal(await page.locator('[data-test="message-parametres"] span').textContent(),
        'Sauvegarde restaurée : 5 module(s), 1100 fiche(s).');
      const etapes = [...await page.evaluate(() => [...window.etapesVues])];
      for (const etape of ['Lecture du fichier…', 'Vérification de la sauvegarde…', 'Restauration en cours…'])
        assert.ok(etapes.filter((t) => t.startsWith(etape)).length >= 2, `${etape} ${JSON.stringify(etapes)}`);
      await page.context().close();

      assert.equal((await pont(cible, 'compter_fiches')).module1, fiches);
      // Le fichier n'a jamais été tenu en mémoire : le pic de l'hôte reste loin de sa taille.
      const pic = Number(/VmHWM:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${cible.application.pid}/status`, 'utf8'))[1]);
      assert.ok(pic * 1024 < 160 * 1024 * 1024, `pic de mémoire de l'hôte : ${pic} kB`);
    } finally {
      await grande.application.arreter();
      await cible.application.arreter();
    }
  });
});
