// Registre d'une maternité après cinq ans : 50 000 consultations. La page ne reçoit que la
// fenêtre visible (jamais la table entière), la recherche et le tri portent sur toutes les
// fiches, « Tout sélectionner » prend toutes les fiches montrées, et une fiche enregistrée
// se voit dans la liste avec des indicateurs toujours exacts. Les durées sont mesurées par
// bench/registre_navigateur.mjs.
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { attendreTexte, capture, preparerSuite } from './outils.mjs';
import { codeConsultation, importerConsultations, nomPatiente } from './registre_cpn.mjs';

const NOMBRE = 50000;
const BUREAU = { viewport: { width: 1280, height: 860 } };

describe('registre de 50 000 consultations', () => {
  const suite = preparerSuite({ proprietaire: { identifiant: 'Awa' } });

  before(async () => {
    await importerConsultations(suite.application, NOMBRE);
  });

  test('ouvrir, chercher, tout sélectionner et enregistrer sans recevoir tout le registre', async () => {
    const page = await suite.ouvrir(BUREAU);
    // Chaque réponse du pont lue par la page : aucune ne doit porter le registre entier.
    const reponses = [];
    page.on('response', async (r) => {
      if (!r.url().includes('/__hote/')) return;
      reponses.push({ commande: r.url().split('/__hote/')[1], octets: (await r.body()).length });
    });
    await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
    await page.locator('.barre-laterale [data-id="module1"]').click();
    const entete = page.locator('[data-test="entete-liste"]');
    await attendreTexte(entete, `${NOMBRE} éléments`, 30000);
    const lignes = page.locator('[data-test="liste-large"] tr.ligne');
    assert.ok(await lignes.count() < 60, 'seules les lignes visibles sont dessinées');
    const total = page.locator('.indicateur-module', { hasText: 'Total cpn' }).locator('.indicateur-module-valeur');
    assert.equal(await total.textContent(), String(NOMBRE));
    await capture(page, 'registre-50000-bureau');

    const recherche = page.getByRole('searchbox', { name: 'Rechercher' });
    await recherche.fill(nomPatiente(NOMBRE - 1));
    await attendreTexte(entete, '1 élément');
    assert.match(await lignes.first().textContent(), new RegExp(codeConsultation(NOMBRE - 1)));
    await recherche.fill('Grossesse à risque');
    await attendreTexte(entete, `${NOMBRE / 4} éléments`);

    // « Tout sélectionner » : toutes les fiches montrées, au-delà des lignes dessinées.
    await page.getByRole('checkbox', { name: 'Tout sélectionner' }).check();
    await page.getByRole('button', { name: `Supprimer (${NOMBRE / 4})` }).waitFor();
    await page.getByRole('checkbox', { name: 'Tout sélectionner' }).uncheck();
    await page.locator('[data-test="barre-selection"]').waitFor({ state: 'detached' });

    // Total encaissé sur toutes les fiches : versements importés de 0, 2 500 ou 5 000 FCFA.
    const encaisse = page.locator('.indicateur-module', { hasText: 'Total encaissé' }).locator('.indicateur-module-valeur');
    const montant = async () => Number((await encaisse.textContent()).replace(/\D/g, ''));
    const verse = (i) => (i % 3) * 2500;
    let somme = 0;
    for (let i = 0; i < NOMBRE; i += 1) somme += verse(i);
    await recherche.fill('');
    await attendreTexte(entete, `${NOMBRE} éléments`);
    assert.equal(await montant(), somme);

    const premiere = lignes.first();
    const id = await premiere.getAttribute('data-id');
    const rang = Number((await premiere.locator('td[data-cle="code_cpn"]').textContent()).trim().slice(-5));
    await premiere.getByRole('button', { name: 'Modifier' }).click();
    await page.locator('#champ-patiente_nom').fill('Patiente Relue Après Cinq Ans');
    await page.locator('#champ-montant_verse').fill('5000');
    await page.getByRole('button', { name: 'Mettre à jour' }).click();
    await page.locator(`tr.ligne[data-id="${id}"]`, { hasText: 'Patiente Relue Après Cinq Ans' }).waitFor();
    await attendreTexte(entete, `${NOMBRE} éléments`);
    assert.equal(await montant(), somme - verse(rang) + 5000, 'indicateur exact après l\'enregistrement');

    assert.deepEqual(reponses.filter((r) => r.commande === 'lire_table'), [], 'la table entière n\'est jamais demandée');
    const plusGrosse = Math.max(...reponses.map((r) => r.octets));
    assert.ok(plusGrosse < 500000, `plus grosse réponse du pont : ${plusGrosse} octets`);
    await page.context().close();
  });
});
