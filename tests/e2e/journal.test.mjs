// Écran du journal d'audit : les 80 entrées les plus récentes, vérification de toute la
// chaîne, copie d'une empreinte, rapport A4 jusqu'au PDF, puis une entrée retirée à la fin avec sqlite3, vue par
// l'écran et par `natavia verifier-journal`, et la fin du journal retirée avec sa tête, vue
// même après un redémarrage.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import path from 'node:path';
import { PIN, appelerPont, binaire, capture, lancerApplication, preparerSuite } from './outils.mjs';

const BUREAU = { viewport: { width: 1280, height: 860 } };

async function ouvrirJournal(suite) {
  const page = await suite.ouvrir({ ...BUREAU, permissions: ['clipboard-read', 'clipboard-write'] });
  await page.locator('.barre-laterale [data-id="journal"]').click();
  await page.getByRole('heading', { name: 'Journal d\'audit SHA-256', level: 2 }).waitFor();
  await page.locator('[data-test="ligne-journal"]').first().waitFor();
  return page;
}

function verifierEnLigneDeCommande(dossiers, ...argumentsEnPlus) {
  return spawnSync(binaire, ['verifier-journal', '--donnees', dossiers.donnees, ...argumentsEnPlus], { encoding: 'utf8' });
}

describe('journal d\'audit', () => {
  const suite = preparerSuite({ proprietaire: { identifiant: 'awa' } });

  test('80 entrées affichées, la vérification compte toute la chaîne, l\'empreinte entière est copiée', async () => {
    // 1 entrée d'initialisation + 99 créations : la chaîne compte 100 entrées.
    for (let i = 0; i < 99; i += 1) {
      const r = await appelerPont(suite.application, 'enregistrer_fiche',
        { table: 'consultations_prenatales', fiche: { id: `f${i}`, patiente_nom: `Patiente ${i}` }, formation: false });
      assert.equal(r.corps.ok, true, JSON.stringify(r.corps));
    }
    const page = await ouvrirJournal(suite);
    const lignes = page.locator('[data-test="ligne-journal"]');
    assert.equal(await lignes.count(), 80);
    assert.deepEqual(await page.locator('.tableau-journal th').allTextContents(),
      ['Horodatage UTC', 'Utilisateur', 'Action', 'Cible', 'Empreinte']);
    const premiere = await lignes.first().locator('td').allTextContents();
    assert.match(premiere[0], /^\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}$/);
    assert.deepEqual(premiere.slice(1, 4), ['awa', 'CREATION', 'consultations_prenatales:f98']);

    await page.locator('[data-test="journal-verifier"]').click();
    const verification = page.locator('[data-test="journal-verification"]');
    assert.equal(await verification.textContent(), 'Chaîne SHA-256 intacte (100 entrées).');

    const bouton = lignes.first().locator('[data-test="empreinte"]');
    const infobulle = await bouton.getAttribute('title');
    const hash = infobulle.replace('Copier l\'empreinte intégrale : ', '');
    assert.match(hash, /^[0-9a-f]{64}$/);
    assert.equal(await bouton.locator('code').textContent(), hash.slice(0, 10));
    await bouton.click();
    await bouton.getByText('Copié').waitFor();
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), hash);
    await capture(page, 'journal-ecran-bureau');

    // Le rapport reprend la vérification et la tête du journal ; paysage par défaut.
    await page.locator('[data-test="journal-apercu"]').click();
    const visualiseur = page.locator('[data-test="visualiseur"]');
    await visualiseur.waitFor();
    const feuille = await visualiseur.locator('.visualiseur-scene').textContent();
    for (const attendu of ['Chaîne SHA-256 intacte (100 entrées).', 'AUD-NVA', `100:${hash}`, hash.slice(0, 16)]) {
      assert.ok(feuille.includes(attendu), attendu);
    }
    await capture(page, 'journal-rapport-visualiseur');
    await visualiseur.getByRole('button', { name: 'Enregistrer PDF' }).click();
    const statut = visualiseur.locator('[data-test="statut-visualiseur"]');
    await statut.filter({ hasText: 'Fichier enregistré dans : ' }).waitFor({ timeout: 20000 });
    const chemin = (await statut.textContent()).replace('Fichier enregistré dans : ', '').trim();
    assert.equal(path.basename(chemin), 'Journal-Audit-SHA256-nva-landscape.pdf');
    const texte = execFileSync('pdftotext', ['-layout', chemin, '-']).toString();
    assert.match(texte, new RegExp(`awa +CREATION +consultations_prenatales:f98 +${hash.slice(0, 16)}`));
    await visualiseur.getByRole('button', { name: 'Fermer' }).click();
    await visualiseur.waitFor({ state: 'detached' });
    await page.context().close();
  });

  test('la dernière entrée retirée avec sqlite3 est signalée par l\'écran et par la ligne de commande', async () => {
    const tete = (await appelerPont(suite.application, 'tete_journal')).corps.resultat;
    assert.equal(tete.total, 100);
    const releve = `${tete.total}:${tete.hash}`;
    assert.equal(verifierEnLigneDeCommande(suite.dossiers, '--tete', releve).status, 0);

    const base = path.join(suite.dossiers.donnees, 'orvane_com_orvane_natavia.sqlite3');
    execFileSync('sqlite3', [base, 'DELETE FROM journal WHERE seq = (SELECT MAX(seq) FROM journal);']);

    const page = await ouvrirJournal(suite);
    await page.locator('[data-test="journal-verifier"]').click();
    const verification = page.locator('[data-test="journal-verification"]');
    await verification.getByText('Anomalie').waitFor();
    const attendu = /^Anomalie : le journal compte 99 entrées, 100 attendues \(dernière entrée présente : \d{4}-\d\d-\d\d \d\d:\d\d:\d\d par awa : CREATION\)\.$/;
    assert.match(await verification.textContent(), attendu);
    await capture(page, 'journal-troncature-bureau');
    await page.context().close();

    const sortie = verifierEnLigneDeCommande(suite.dossiers);
    assert.equal(sortie.status, 1, sortie.stderr);
    assert.match(sortie.stdout.split('\n')[0], attendu);
    const absente = verifierEnLigneDeCommande({ donnees: path.join(suite.dossiers.base, 'absente') });
    assert.equal(absente.status, 2);
  });

  test('la fin du journal retirée avec sa tête : anomalie en avertissement, encore après un redémarrage', async () => {
    const base = path.join(suite.dossiers.donnees, 'orvane_com_orvane_natavia.sqlite3');
    execFileSync('sqlite3', [base, 'DELETE FROM journal WHERE seq > (SELECT MAX(seq) - 3 FROM journal);'
      + 'DELETE FROM meta WHERE cle = \'tete_journal\';']);
    const attendu = /^Anomalie : tête du journal absente ou illisible, la fin du journal ne peut plus être contrôlée \(dernière entrée : \d{4}-\d\d-\d\d \d\d:\d\d:\d\d par awa : CREATION\)\.$/;
    for (const redemarrage of [false, true]) {
      if (redemarrage) {
        await suite.application.arreter();
        suite.application = await lancerApplication(suite.dossiers);
        assert.equal((await appelerPont(suite.application, 'deverrouiller', { identifiant: 'awa', pin: PIN })).corps.ok, true);
      }
      const page = await ouvrirJournal(suite);
      await page.locator('[data-test="journal-verifier"]').click();
      const verification = page.locator('[data-test="journal-verification"]');
      await verification.getByText('Anomalie').waitFor();
      assert.match(await verification.textContent(), attendu, `redémarrage : ${redemarrage}`);
      assert.equal(await verification.getAttribute('role'), 'alert');
      assert.match(await verification.getAttribute('class'), /avertissement/);
      if (redemarrage) await capture(page, 'journal-tete-retiree-apres-redemarrage');
      await page.context().close();
    }
    // Une tête abîmée vaut une tête absente ; la ligne de commande le dit aussi.
    execFileSync('sqlite3', [base, 'UPDATE meta SET valeur = \'abîmée\' WHERE cle = \'tete_journal\';'
      + 'INSERT OR IGNORE INTO meta (cle, valeur) VALUES (\'tete_journal\', \'abîmée\');']);
    const sortie = verifierEnLigneDeCommande(suite.dossiers);
    assert.equal(sortie.status, 1, sortie.stderr);
    const [message, tete] = sortie.stdout.trim().split('\n');
    assert.match(message, attendu);
    assert.equal(tete, 'Tête du journal : absente ou illisible');
  });
});
