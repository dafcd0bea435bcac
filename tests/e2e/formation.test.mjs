// Formation et aide en mode navigateur : bannière du mode formation, fiche d'entraînement
// absente des listes réelles et du journal, 20/20 au module 1, certificat PDF lu par
// pdftotext, diplôme après les cinq modules, centre d'aide et guide dans le visualiseur.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import {
  appelerPont, bonnesReponses, capture, preparerSuite,
} from './outils.mjs';

const BUREAU = { viewport: { width: 1280, height: 860 } };
const APPRENANT = 'Awa Mbemba';

function maintenant() {
  const d = new Date();
  return { ms: d.getTime(), annee: d.getFullYear(), mois: d.getMonth() + 1, jour: d.getDate() };
}

async function ouvrir(suite) {
  const page = await suite.ouvrir(BUREAU);
  await page.context().route(/^https?:\/\/(?!127\.0\.0\.1)/, (r) => r.abort());
  await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
  return page;
}

async function allerA(page, libelle, titre) {
  await page.locator('.barre-laterale').getByRole('button', { name: libelle, exact: true }).click();
  await page.getByRole('heading', { name: titre }).waitFor();
}

const carte = (page, moduleId) => page.locator(`.carte-formation[data-module="${moduleId}"]`);
const visualiseur = (page) => page.locator('[data-test="visualiseur"]');

describe('formation', () => {
  const suite = preparerSuite({ proprietaire: { identifiant: 'Awa', structure: { signataireNom: APPRENANT } } });

  test('mode formation : bannière, fiche visible seulement en formation, jamais journalisée ni comptée', async () => {
    const page = await ouvrir(suite);
    await allerA(page, 'Formation', 'Formation officielle — ORVANE Natavia');
    assert.match(await page.locator('[data-test="progression"]').textContent(), new RegExp(`^Apprenant : ${APPRENANT} · Progression : 0 module`));
    await carte(page, 'module1').getByRole('button', { name: 'S\'entraîner en mode formation' }).click();
    await page.getByText('Mode formation — Données fictives isolées').waitFor();

    await page.getByRole('button', { name: 'Nouvel enregistrement' }).click();
    await page.locator('#champ-patiente_nom').fill('Gestante Essai Formation');
    await page.locator('#champ-telephone_patiente').fill('+242 06 111 22 33');
    await page.locator('#champ-terme_semaines').fill('24');
    for (const cle of ['montant_attendu', 'montant_verse']) {
      await page.locator(`#champ-${cle}`).click();
      await page.locator(`#champ-${cle}`).pressSequentially('5000');
    }
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await page.getByText('Gestante Essai Formation').first().waitFor();
    await capture(page, 'formation-fiche-entrainement');

    await page.getByRole('button', { name: 'Revenir au mode opérationnel' }).click();
    await page.getByText('Gestante Essai Formation').first().waitFor({ state: 'detached' });
    await page.getByRole('button', { name: 'S\'entraîner sur ce formulaire' }).waitFor();
    assert.equal(await page.getByText('Mode formation — Données fictives isolées').count(), 0);

    const journal = (await appelerPont(suite.application, 'lire_journal_recent', { limite: 50 })).corps.resultat;
    assert.equal(journal.filter((e) => e.action === 'CREATION').length, 0, JSON.stringify(journal));
    assert.equal((await appelerPont(suite.application, 'compter_fiches')).corps.resultat.module1, 0);

    // « S'entraîner sur ce formulaire » remet le mode formation et la fiche réapparaît.
    await page.getByRole('button', { name: 'S\'entraîner sur ce formulaire' }).click();
    await page.getByText('Gestante Essai Formation').first().waitFor();
    await page.getByRole('button', { name: 'Revenir au mode opérationnel' }).click();
    await page.close();
  });

  test('20/20 au module 1, certificat PDF, meilleure note gardée, diplôme après cinq modules', async () => {
    const page = await ouvrir(suite);
    await allerA(page, 'Formation', 'Formation officielle — ORVANE Natavia');
    // Les compteurs arrivent de l'hôte après le premier dessin de l'écran.
    await carte(page, 'module1').getByText(/Fiches d'entraînement créées : 1 · Note : À évaluer/).waitFor();

    await carte(page, 'module1').getByRole('button', { name: 'Passer l\'évaluation (/20)' }).click();
    const quiz = page.locator('[data-test="quiz"]');
    await quiz.waitFor();
    await quiz.getByRole('button', { name: 'Corriger et noter (/20)' }).click();
    assert.equal(await page.locator('[data-test="message-formation"] span').textContent(),
      'Répondez à l\'ensemble des 5 questions avant de valider votre évaluation.');
    const bonnes = bonnesReponses('module1');
    const groupes = quiz.locator('fieldset');
    for (let i = 0; i < 5; i += 1) await groupes.nth(i).getByRole('radio').nth(bonnes[i]).check();
    await capture(page, 'formation-quiz');
    await quiz.getByRole('button', { name: 'Corriger et noter (/20)' }).click();
    await page.locator('[data-test="message-formation"]').filter({ hasText: '20/20' }).waitFor();
    assert.match(await page.locator('[data-test="message-formation"] span').textContent(),
      /^Évaluation réussie pour « .+ » : 20\/20 \(5\/5 bonnes réponses\)\. Certificat et corrigé officiels débloqués !$/);
    assert.equal(await carte(page, 'module1').locator('[data-test="badge-formation"]').textContent(), 'Réussi');

    // Réponses envoyées deux fois, moins bonnes, ou pour un module inconnu : la note reste 20.
    const fausses = bonnes.map((b) => (b + 1) % 3);
    for (const reponses of [bonnes, fausses]) {
      const r = await appelerPont(suite.application, 'evaluer_module', { moduleId: 'module1', reponses, maintenant: maintenant() });
      assert.equal(r.corps.ok, true);
    }
    const inconnu = await appelerPont(suite.application, 'evaluer_module', { moduleId: 'module9', reponses: bonnes, maintenant: maintenant() });
    assert.equal(inconnu.corps.erreur, 'Module inconnu : « module9 ».');
    const resultats = (await appelerPont(suite.application, 'lire_table', { table: 'formation' })).corps.resultat;
    assert.equal(resultats.length, 1);
    assert.equal(resultats[0].note, 20);
    assert.match(resultats[0].reference, /^CERT-NVA-MODULE1-\d{4}$/);

    await carte(page, 'module1').getByRole('button', { name: 'Certificat officiel' }).click();
    await visualiseur(page).waitFor();
    assert.match(await page.locator('[data-test="decerne"]').textContent(), new RegExp(APPRENANT));
    // Logo, signature et cachet de l'éditeur dans l'aperçu, la page d'impression et le PDF.
    const imagesChargees = (racine) => racine.locator('img').evaluateAll((images) => images.filter((i) => i.complete && i.naturalWidth > 0).length);
    assert.equal(await imagesChargees(page.locator('.feuille-a4')), 3);
    await capture(page, 'formation-certificat-apercu');
    const cadre = page.waitForEvent('frameattached');
    await visualiseur(page).getByRole('button', { name: 'Imprimer', exact: true }).click();
    const impression = await cadre;
    await impression.waitForFunction(() => [...document.images].every((i) => i.complete));
    assert.equal(await imagesChargees(impression.locator('body')), 3);
    // L'impression se termine d'abord : son message remplacerait celui de l'enregistrement.
    await page.locator('[data-test="statut-visualiseur"]').filter({ hasText: 'Aperçu d\'impression A4 envoyé' }).waitFor();
    await visualiseur(page).getByRole('button', { name: 'Enregistrer PDF' }).click();
    const statut = page.locator('[data-test="statut-visualiseur"]').filter({ hasText: 'Fichier enregistré dans' });
    await statut.waitFor();
    const chemin = (await statut.textContent()).replace('Fichier enregistré dans : ', '');
    assert.ok(chemin.endsWith(`Certificat-ORVANE-${resultats[0].reference}.pdf`), chemin);
    const texte = execFileSync('pdftotext', ['-layout', chemin, '-']).toString();
    for (const attendu of [APPRENANT, resultats[0].reference, 'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE', 'Consultations prénatales']) {
      assert.ok(texte.includes(attendu), `${attendu} absent du PDF :\n${texte}`);
    }
    const images = execFileSync('pdfimages', ['-list', chemin]).toString().trim().split('\n').slice(2);
    assert.equal(images.filter((ligne) => /^\s*1\s+\d+\s+image\s/.test(ligne)).length, 3, images.join('\n'));
    execFileSync('pdftoppm', ['-png', '-r', '60', '-singlefile', chemin, chemin.replace(/\.pdf$/, '')]);
    await visualiseur(page).getByRole('button', { name: 'Fermer' }).click();
    assert.equal(await page.locator('[data-test="carte-diplome"]').count(), 0);

    for (const moduleId of ['module2', 'module3', 'module4', 'module5']) {
      const r = await appelerPont(suite.application, 'evaluer_module',
        { moduleId, reponses: bonnesReponses(moduleId), maintenant: maintenant() });
      assert.equal(r.corps.resultat.note, 20);
    }
    await allerA(page, 'Aide', 'Aide interactive hors ligne — ORVANE Natavia');
    await allerA(page, 'Formation', 'Formation officielle — ORVANE Natavia');
    await page.locator('[data-test="carte-diplome"]').waitFor();
    await page.getByRole('button', { name: 'Ouvrir le diplôme officiel ORVANE' }).click();
    await visualiseur(page).waitFor();
    assert.equal(await page.locator('.feuille-titre').textContent(), 'DIPLÔME OFFICIEL ORVANE DE FIN DE FORMATION');
    await capture(page, 'formation-diplome-apercu');
    await page.close();
  });

  test('centre d\'aide : prise en main, un onglet par module, guide dans le visualiseur', async () => {
    const page = await ouvrir(suite);
    await allerA(page, 'Aide', 'Aide interactive hors ligne — ORVANE Natavia');
    const onglets = page.getByRole('tab');
    assert.equal(await onglets.count(), 6);
    assert.equal(await onglets.first().textContent(), 'Prise en main');
    assert.equal(await onglets.first().getAttribute('aria-selected'), 'true');
    await page.getByRole('heading', { name: 'Travail 100 % hors ligne et données locales' }).waitFor();
    await onglets.nth(1).click();
    assert.match(await page.locator('[data-test="aide-module"] h3').textContent(), /^Module : /);
    assert.equal(await page.locator('[data-test="aide-module"] li').count(), 4);
    await capture(page, 'aide-onglet-module');

    await page.getByRole('button', { name: 'Guide PDF / Imprimer' }).click();
    await visualiseur(page).waitFor();
    assert.equal(await page.locator('.feuille-titre').textContent(), 'Guide d\'utilisation hors ligne — ORVANE Natavia');
    await visualiseur(page).getByRole('button', { name: 'Enregistrer PDF' }).click();
    const statut = page.locator('[data-test="statut-visualiseur"]').filter({ hasText: 'Fichier enregistré dans' });
    await statut.waitFor();
    assert.match(await statut.textContent(), /Guide-Aide-nva\.pdf$/);
    await capture(page, 'aide-guide');
    await page.close();
  });
});
