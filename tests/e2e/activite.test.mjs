// Activité mensuelle en mode navigateur : fiches sur trois mois (jumeaux, poids faible,
// opération annulée, fiche de formation), tableau accessible des diagrammes du tableau de
// bord, rapport mensuel enregistré en PDF (lu par pdftotext), correspondance du district
// contrôlée puis export JSON et CSV, correspondance présente dans la sauvegarde.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { appelerPont, capture, preparerSuite } from './outils.mjs';

const TELEPHONE = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };
const BUREAU = { viewport: { width: 1280, height: 860 } };
const racine = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..');

const NOMS_MOIS = ['janvier', 'février', 'mars', 'avril', 'mai', 'juin', 'juillet', 'août', 'septembre', 'octobre',
  'novembre', 'décembre'];
const deux = (n) => String(n).padStart(2, '0');
// Le mois `decalage` mois avant celui d'aujourd'hui : {date du 1er "JJ/MM/AAAA", libellé, période AAAAMM}.
function mois(decalage) {
  const d = new Date();
  const m = new Date(d.getFullYear(), d.getMonth() - decalage, 1);
  return {
    date: (jour) => `${deux(jour)}/${deux(m.getMonth() + 1)}/${m.getFullYear()}`,
    libelle: `${NOMS_MOIS[m.getMonth()]} ${m.getFullYear()}`,
    periode: `${m.getFullYear()}${deux(m.getMonth() + 1)}`,
  };
}
const [M0, M1, M2, ANNEE_DERNIERE] = [mois(0), mois(1), mois(2), mois(12)];

async function enregistrer(suite, table, fiche, formation = false) {
  const r = await appelerPont(suite.application, 'enregistrer_fiche', { table, fiche, formation });
  assert.equal(r.corps.ok, true, JSON.stringify(r.corps));
}

const naissance = (date, voie, sexe, poids) => ({
  code_naissance: 'REG', date_accouchement: date, mere_nom: 'Mère', sage_femme: 'SF', voie_accouchement: voie,
  sexe_enfant: sexe, poids_bebe_g: poids, score_apgar: 9, statut: 'Sortie autorisée',
});
const visite = (date, rang) => ({ code_cpn: 'CON', date_cpn: date, patiente_nom: 'Gestante', rang_cpn: rang, statut: 'Grossesse normale' });
const operation = (date, sens, montant, statut) => ({
  numero_recu: 'REC', date_operation: date, type_mouvement: sens, rubrique_maternite: 'Forfait accouchement',
  tiers_nom: 'Tiers', montant_mvt: montant, mode_paiement: 'Espèces', statut,
});
const ENTREE = 'Entrée (Recette patiente)';
const SORTIE = 'Sortie (Achat kits / Garde)';

// Tous les fichiers d'un dossier, sous-dossiers compris.
const fichiers = (dossier) => (fs.existsSync(dossier)
  ? fs.readdirSync(dossier, { recursive: true }).map((f) => path.join(dossier, f)) : []);

async function ouvrir(suite, options) {
  const page = await suite.ouvrir(options);
  await page.context().route(/^https?:\/\/(?!127\.0\.0\.1)/, (r) => r.abort());
  await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
  await page.locator('.carte-graphique').nth(2).waitFor({ timeout: 20000 });
  return page;
}

describe('activité mensuelle', () => {
  const suite = preparerSuite({ proprietaire: { identifiant: 'Awa', structure: { nomOrganisme: 'Maternité Espoir' } } });

  test('fiches sur trois mois : diagrammes, tableau accessible et comparaison avec l\'an dernier', async () => {
    await enregistrer(suite, 'registre_accouchements', naissance(M2.date(10), 'Voie basse eutocique', 'Fille', 3200));
    await enregistrer(suite, 'registre_accouchements', naissance(M1.date(1), 'Jumeaux', 'Garçon', 2400));
    await enregistrer(suite, 'registre_accouchements', naissance(M1.date(28), 'Voie basse eutocique', 'Garçon', 2500));
    await enregistrer(suite, 'registre_accouchements', naissance(M1.date(15), 'Jumeaux', 'Fille', 1500), true);
    await enregistrer(suite, 'registre_accouchements', naissance(M0.date(1), 'Voie basse assistée', 'Fille', 3000));
    await enregistrer(suite, 'registre_accouchements', naissance(ANNEE_DERNIERE.date(1), 'Voie basse eutocique', 'Fille', 3300));
    for (const [date, rang] of [[M2.date(3), 'CPN 1'], [M2.date(20), 'CPN 2'], [M1.date(2), 'CPN 1'],
      [M1.date(9), 'CPN 2'], [M1.date(27), 'CPN 4+'], [M0.date(1), 'CPN 3']]) {
      await enregistrer(suite, 'consultations_prenatales', visite(date, rang));
    }
    await enregistrer(suite, 'caisse_maternite', operation(M1.date(5), ENTREE, 45000, 'Encaissée'));
    await enregistrer(suite, 'caisse_maternite', operation(M1.date(6), ENTREE, 20000, 'Annulée'));
    await enregistrer(suite, 'caisse_maternite', operation(M1.date(7), SORTIE, 18000, 'Réglée'));
    await enregistrer(suite, 'caisse_maternite', operation(M0.date(1), ENTREE, 10000, 'Encaissée'));

    const page = await ouvrir(suite, BUREAU);
    const tableau = page.locator('[data-test="tableau-activite"]');
    assert.equal(await tableau.locator('thead th').allTextContents().then((t) => t.join(' | ')),
      'Mois | Bébés nés | Visites CPN | Solde net de caisse');
    const lignes = await tableau.locator('tbody tr').evaluateAll((trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
    assert.equal(lignes.length, 12);
    assert.deepEqual(lignes.slice(-3), [
      [M2.libelle, '1', '2', '0 FCFA'],
      [M1.libelle, '3', '3', '27 000 FCFA'],
      [M0.libelle, '1', '1', '10 000 FCFA'],
    ]);
    assert.ok(lignes.slice(0, 9).every((l) => l.slice(1).join() === '0,0,0 FCFA'), 'mois sans fiche à zéro');
    const comparaisons = await page.locator('[data-test="comparaison"]').allTextContents();
    assert.equal(comparaisons.length, 3);
    assert.match(comparaisons[0], /: 1, contre 1 .* \(stable\)\.$/);

    // Survol d'une barre : sa valeur s'écrit sous le diagramme.
    const naissances = page.locator('.carte-graphique[data-code="naissances.bebes"]');
    await naissances.locator(`[data-mois="${M1.libelle}"]`).hover();
    assert.equal(await naissances.locator('.graphique-lecture').textContent(), `${M1.libelle} : 3`);
    await capture(page, 'activite-accueil-bureau');
    await page.context().close();
  });

  test('rapport mensuel du mois écoulé : PDF avec identité, tableaux et diagrammes', async () => {
    const page = await ouvrir(suite, BUREAU);
    assert.equal(await page.locator('#mois-rapport').inputValue(), `${M1.periode.slice(0, 4)}-${M1.periode.slice(4)}`);
    await page.getByRole('button', { name: 'Rapport mensuel d\'activités' }).click();
    const visualiseur = page.locator('[data-test="visualiseur"]');
    await visualiseur.waitFor();
    assert.equal(await page.locator('.feuille-graphique').count(), 3);
    assert.equal(await page.locator('.feuille-titre-tableau').count(), 5);
    await capture(page, 'activite-rapport-apercu');
    await visualiseur.getByRole('button', { name: 'Enregistrer PDF' }).click();
    const statut = page.locator('[data-test="statut-visualiseur"]');
    await statut.filter({ hasText: 'Fichier enregistré dans : ' }).waitFor({ timeout: 20000 });
    const chemin = (await statut.textContent()).replace('Fichier enregistré dans : ', '').trim();
    assert.equal(path.basename(chemin), `Rapport-mensuel-${M1.periode}-nva-portrait.pdf`);
    const texte = execFileSync('pdftotext', ['-layout', chemin, '-'], { encoding: 'utf8' });
    assert.match(texte, /RAPPORT MENSUEL D'ACTIVITÉS/);
    assert.match(texte, /Maternité Espoir/);
    assert.match(texte, new RegExp(`RMA-NVA-${M1.periode}`));
    assert.match(texte, /Bébés nés +3 +Bébés nés dans le mois/);
    assert.match(texte, /Faible poids de naissance \(< 2 500 g\) +2 /);
    assert.match(texte, /Solde net +27 000 FCFA/);
    assert.match(texte, /Opérations annulées +1 /);
    assert.match(texte, /Fait à Brazzaville, le \d\d\/\d\d\/\d{4}/);
    assert.match(texte, /Visites CPN/);  // titres des diagrammes vectoriels
    assert.match(texte, /Solde net de caisse/);
    await page.keyboard.press('Escape');
    await page.context().close();
  });

  test('correspondance du district contrôlée, export JSON et CSV, sauvegarde qui la garde', async () => {
    const page = await ouvrir(suite, BUREAU);
    await page.locator('.entete [data-id="parametres"]').click();
    await page.getByRole('tab', { name: 'District' }).click();
    const champ = (code, rang) => page.locator(`[data-code="${code}"] input`).nth(rang);
    await page.getByLabel('Unité d\'organisation (orgUnit)').fill('abc');
    await page.getByLabel('Ensemble de données (dataSet)').fill('BfMAe6Itzg8');
    await champ('naissances.bebes', 0).fill(' s46m5MS0hxu ');
    await champ('naissances.bebes', 1).fill('Prlt0C1RF0s');
    await champ('naissances.faible_poids', 0).fill('GQY2lXrypjO');
    await champ('caisse.solde', 0).fill('HLPuaFB7Frw');
    await champ('cpn.visites', 1).fill('Prlt0C1RF0s');
    await page.getByRole('button', { name: 'Enregistrer la correspondance' }).click();
    const erreurs = await page.locator('.section-district .erreur-champ').allTextContents();
    assert.deepEqual(erreurs, ['Un identifiant du district compte 11 caractères ; celui-ci en a 3.',
      'Renseignez l\'élément de données avant la combinaison de catégories.']);
    await capture(page, 'activite-district-erreurs');
    await page.getByLabel('Unité d\'organisation (orgUnit)').fill('DiszpKrYNg8');
    await champ('cpn.visites', 1).fill('');
    await page.getByRole('button', { name: 'Enregistrer la correspondance' }).click();
    await page.locator('[data-test="message-parametres"]').filter({ hasText: 'Correspondance du district enregistrée.' }).waitFor();
    assert.equal(await champ('naissances.bebes', 0).inputValue(), 's46m5MS0hxu', 'identifiant rogné');

    await page.locator('.barre-laterale [data-id="accueil"]').click();
    await page.locator('.carte-graphique').nth(2).waitFor();
    await page.getByRole('button', { name: 'Exporter pour le district' }).click();
    const bilan = page.locator('[data-test="bilan-district"]');
    await bilan.filter({ hasText: 'Fichier enregistré dans' }).waitFor({ timeout: 20000 });
    assert.match(await bilan.locator('p').textContent(),
      new RegExp(`^3 valeur\\(s\\) de ${M1.libelle} prête\\(s\\) pour le district \\(période ${M1.periode}\\)\\. 57 indicateur`));
    assert.equal(await bilan.locator('summary').textContent(), 'Indicateurs non transmis (57)');
    await capture(page, 'activite-export-district');

    const exportes = fichiers(suite.dossiers.documents);
    const json = exportes.find((f) => path.basename(f) === `district-dhis2-${M1.periode}.json`);
    const csv = exportes.find((f) => path.basename(f) === `district-dhis2-${M1.periode}.csv`);
    assert.ok(json && csv, exportes.join(', '));
    const ensemble = JSON.parse(fs.readFileSync(json, 'utf8'));
    const UID = /^[A-Za-z][A-Za-z0-9]{10}$/;
    assert.deepEqual(Object.keys(ensemble).sort(), ['dataSet', 'dataValues', 'orgUnit', 'period']);
    assert.equal(ensemble.dataSet, 'BfMAe6Itzg8');
    assert.equal(ensemble.orgUnit, 'DiszpKrYNg8');
    assert.equal(ensemble.period, M1.periode);
    for (const v of ensemble.dataValues) {
      assert.match(v.dataElement, UID);
      if ('categoryOptionCombo' in v) assert.match(v.categoryOptionCombo, UID);
      assert.equal(typeof v.value, 'string');
      assert.deepEqual(Object.keys(v).filter((k) => !['dataElement', 'categoryOptionCombo', 'value'].includes(k)), []);
    }
    assert.deepEqual(ensemble.dataValues, [
      { dataElement: 's46m5MS0hxu', categoryOptionCombo: 'Prlt0C1RF0s', value: '3' },
      { dataElement: 'GQY2lXrypjO', value: '2' },
      { dataElement: 'HLPuaFB7Frw', value: '27000' },
    ]);
    assert.equal(fs.readFileSync(csv, 'utf8'), [
      'dataelement,period,orgunit,categoryoptioncombo,attributeoptioncombo,value,storedby,lastupdated,comment,followup',
      `s46m5MS0hxu,${M1.periode},DiszpKrYNg8,Prlt0C1RF0s,,3,,,,`,
      `GQY2lXrypjO,${M1.periode},DiszpKrYNg8,,,2,,,,`,
      `HLPuaFB7Frw,${M1.periode},DiszpKrYNg8,,,27000,,,,`,
      ''].join('\r\n'));
    await page.context().close();

    // La correspondance fait partie de l'identité : la sauvegarde chiffrée l'emporte.
    const structure = (await appelerPont(suite.application, 'lire_structure')).corps.resultat;
    const sauvegarde = await appelerPont(suite.application, 'exporter_sauvegarde', { phrase: 'phrase-secrete', structure });
    assert.equal(sauvegarde.corps.ok, true, JSON.stringify(sauvegarde.corps));
    const clair = execFileSync('python3', [path.join(racine, 'tests', 'outils', 'dechiffrer_sauvegarde.py'),
      sauvegarde.corps.resultat.chemin], { input: 'phrase-secrete', encoding: 'utf8' });
    assert.deepEqual(JSON.parse(clair).structure.district.elements['caisse.solde'], { dataElement: 'HLPuaFB7Frw' });
  });

  test('téléphone 390 px : diagrammes lisibles, valeur au toucher, paramètres du district', async () => {
    const page = await ouvrir(suite, TELEPHONE);
    const largeur = await page.locator('.carte-graphique').first().evaluate((e) => e.getBoundingClientRect().width);
    assert.ok(largeur <= 390 && largeur > 300, `diagramme à la largeur de l'écran (${largeur} px)`);
    const debord = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    assert.equal(debord, 0, 'aucun défilement horizontal');
    const naissances = page.locator('.carte-graphique[data-code="naissances.bebes"]');
    await naissances.locator(`[data-mois="${M1.libelle}"]`).tap();
    assert.equal(await naissances.locator('.graphique-lecture').textContent(), `${M1.libelle} : 3`);
    await page.locator('.activite-chiffres summary').tap();
    await capture(page, 'activite-accueil-telephone');
    await page.locator('.barre-inferieure [data-id="plus"]').click();
    await page.locator('.tiroir [data-id="parametres"]').click();
    await page.getByRole('tab', { name: 'District' }).click();
    await page.locator('.section-district').waitFor();
    await capture(page, 'activite-district-telephone');
    await page.context().close();
  });
});
