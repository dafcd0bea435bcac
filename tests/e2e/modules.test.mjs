// Écran des modules en mode navigateur : formulaire CPN (valeurs proposées, contrôles,
// montants), indicateurs hors exemples, recherche, tri des dates, suppression d'une
// sélection, brouillon, liste du téléphone avec totaux, export et import CSV.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  appelerPont, attendre, attendreTexte, capture, dossiersTemporaires, lancerApplication, lancerNavigateur,
} from './outils.mjs';

const TELEPHONE = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };
const BUREAU = { viewport: { width: 1280, height: 860 } };
const BOM = '\uFEFF';
const ENTETE_CSV_MODULE1 = 'N° dossier CPN;Date visite;Nom de la gestante;Tél. WhatsApp;Visite CPN;Terme (SA);Tarif CPN;'
  + 'Montant réglé;Reste à régler;Statut;Constantes TA, poids, TPI';

function aujourdhui() {
  const d = new Date();
  const deux = (n) => String(n).padStart(2, '0');
  return `${deux(d.getDate())}/${deux(d.getMonth() + 1)}/${d.getFullYear()}`;
}

async function ouvrir(navigateur, application, options, erreurs) {
  const contexte = await navigateur.newContext(options);
  const page = await contexte.newPage();
  page.on('pageerror', (e) => erreurs.push(e.message));
  await page.goto(application.adresse);
  await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
  return page;
}

async function ouvrirModuleBureau(page, moduleId) {
  await page.locator(`.barre-laterale [data-id="${moduleId}"]`).click();
  await page.locator('[data-test="entete-liste"]').waitFor();
}

const entete = (page) => page.locator('[data-test="entete-liste"]');
const champ = (page, cle) => page.locator(`#champ-${cle}`);
const erreurDe = (page, cle) => page.locator(`[data-cle="${cle}"] .erreur-champ`);
const message = (page) => page.locator('[data-test="message-module"] span');

async function enregistrerParLePont(application, table, fiche) {
  const r = await appelerPont(application, 'enregistrer_fiche', { table, fiche, formation: false });
  assert.equal(r.corps.ok, true, JSON.stringify(r.corps));
  return r.corps.resultat;
}

describe('écran des modules', () => {
  let dossiers;
  let application;
  let navigateur;
  const erreurs = [];

  before(async () => {
    dossiers = dossiersTemporaires();
    application = await lancerApplication(dossiers);
    navigateur = await lancerNavigateur();
    const proprietaire = await appelerPont(application, 'creer_proprietaire', { identifiant: 'Awa', pin: '123456', structure: {} });
    assert.equal(proprietaire.corps.ok, true, JSON.stringify(proprietaire.corps));
    assert.equal((await appelerPont(application, 'generer_exemples')).corps.ok, true);
  });
  after(async () => {
    await navigateur?.close();
    await application?.arreter();
  });

  test('formulaire CPN : valeurs proposées, champ obligatoire, date impossible, montant formaté', async () => {
    const page = await ouvrir(navigateur, application, BUREAU, erreurs);
    await ouvrirModuleBureau(page, 'module1');
    await attendreTexte(entete(page), '2 éléments (exemples)');
    await capture(page, 'modules-liste-cpn-bureau');

    await page.getByRole('button', { name: 'Nouvel enregistrement' }).click();
    await page.getByRole('heading', { name: 'Enregistrer — Consultation prénatale' }).waitFor();
    assert.match(await champ(page, 'code_cpn').inputValue(), /^CON-\d{4}-\d{4}$/);
    assert.equal(await champ(page, 'date_cpn').inputValue(), aujourdhui());
    // Code et date à règle automatique : tous deux marqués pré-remplis.
    for (const cle of ['code_cpn', 'date_cpn']) assert.match(await champ(page, cle).getAttribute('class'), /\bprerempli\b/, cle);
    assert.equal(await champ(page, 'rang_cpn').inputValue(), 'CPN 1');
    assert.equal(await champ(page, 'statut').inputValue(), 'Grossesse normale');
    assert.equal(await page.locator('label[for="champ-montant_attendu"]').textContent(), 'Tarif CPN (FCFA) *');
    await capture(page, 'modules-formulaire-cpn-bureau');

    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    assert.equal(await erreurDe(page, 'patiente_nom').textContent(), 'Le champ « Nom de la gestante » est obligatoire.');

    await champ(page, 'date_cpn').fill('');
    await champ(page, 'date_cpn').pressSequentially('31022026');
    assert.equal(await champ(page, 'date_cpn').inputValue(), '31/02/2026');
    assert.equal(await erreurDe(page, 'date_cpn').textContent(), 'La date 31/02/2026 n\'existe pas dans le calendrier.');
    await capture(page, 'modules-formulaire-erreurs-bureau');

    // Calendrier : « Aujourd'hui » remet une date valide et efface le message.
    await page.getByRole('button', { name: 'Ouvrir le calendrier pour Date visite' }).click();
    const calendrier = page.locator('[data-test="calendrier"]');
    await calendrier.waitFor();
    assert.deepEqual(await calendrier.locator('.calendrier-entete').allTextContents(), ['Lu', 'Ma', 'Me', 'Je', 'Ve', 'Sa', 'Di']);
    await capture(page, 'modules-calendrier-bureau', { pleinePage: false });
    await calendrier.getByRole('button', { name: 'Aujourd\'hui' }).click();
    assert.equal(await champ(page, 'date_cpn').inputValue(), aujourdhui());
    assert.equal(await erreurDe(page, 'date_cpn').count(), 0);

    await champ(page, 'patiente_nom').fill('Aïcha "Mama" <b>Ngoma</b>; test');
    await champ(page, 'telephone_patiente').fill('+242 06 111 22 33');
    await champ(page, 'terme_semaines').fill('24');
    await champ(page, 'montant_attendu').click();
    await champ(page, 'montant_attendu').pressSequentially('25 000');
    await champ(page, 'montant_verse').click();
    assert.equal(await champ(page, 'montant_attendu').inputValue(), '25 000');
    await champ(page, 'montant_verse').pressSequentially('5000');
    await champ(page, 'observations').click();
    assert.equal(await champ(page, 'montant_verse').inputValue(), '5 000');
    assert.equal(await champ(page, 'reste_a_payer').inputValue(), '20 000 FCFA');
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();

    assert.equal(await message(page).textContent(), 'Enregistrement créé avec succès.');
    await attendreTexte(entete(page), '3 éléments');
    const cartes = await page.locator('.indicateur-module').allTextContents();
    assert.ok(cartes.includes('Total encaissé5 000 FCFA'), cartes.join(' | '));
    assert.ok(cartes.includes('Total cpn1'), cartes.join(' | '));
    await capture(page, 'modules-liste-apres-creation-bureau');

    const ligne = page.locator('[data-test="liste-large"] tr.ligne', { hasText: 'Aïcha' });
    assert.match(await ligne.textContent(), /Aïcha "Mama" <b>Ngoma<\/b>; test/);
    await ligne.getByRole('button', { name: 'Ouvrir' }).click();
    const fiche = page.locator('[data-test="fiche"]');
    await fiche.waitFor();
    assert.equal(await fiche.locator('[data-cle="montant_attendu"] .fiche-valeur').textContent(), '25 000 FCFA');
    assert.equal(await fiche.locator('[data-cle="montant_attendu"] .fiche-libelle').textContent(), 'Tarif CPN (FCFA)');
    await capture(page, 'modules-fiche-bureau');
    await page.locator('.barre-module').getByRole('button', { name: 'Fermer' }).click();
    await page.locator('[data-test="entete-liste"]').waitFor();
    await page.context().close();
  });

  test('Tab dans un montant rempli sélectionne tout : la frappe remplace la valeur', async () => {
    const page = await ouvrir(navigateur, application, BUREAU, erreurs);
    await ouvrirModuleBureau(page, 'module1');
    const ligne = page.locator('[data-test="liste-large"] tr.ligne', { hasText: 'Aïcha' });
    await ligne.getByRole('button', { name: 'Modifier' }).click();
    await page.getByRole('heading', { name: 'Modifier — Consultation prénatale' }).waitFor();
    assert.equal(await champ(page, 'montant_attendu').inputValue(), '25 000');
    await champ(page, 'terme_semaines').focus();
    await page.keyboard.press('Tab');
    await page.keyboard.type('5000');
    assert.equal(await champ(page, 'montant_attendu').inputValue(), '5000');
    // Observations sur deux lignes : elles doivent revenir entières d'un export CSV.
    await champ(page, 'observations').fill('TA 11/7\nPoids 62 kg');
    await page.getByRole('button', { name: 'Mettre à jour' }).click();
    assert.equal(await message(page).textContent(), 'Modifications enregistrées.');
    await ligne.getByRole('button', { name: 'Ouvrir' }).click();
    const fiche = page.locator('[data-test="fiche"]');
    await fiche.waitFor();
    assert.equal(await fiche.locator('[data-cle="montant_attendu"] .fiche-valeur').textContent(), '5 000 FCFA');
    await page.context().close();
  });

  test('un formulaire abandonné garde son brouillon ; la recherche ignore les accents', async () => {
    const page = await ouvrir(navigateur, application, BUREAU, erreurs);
    await ouvrirModuleBureau(page, 'module1');
    await page.getByRole('button', { name: 'Nouvel enregistrement' }).click();
    await champ(page, 'patiente_nom').fill('Brouillon Kouassi');
    await page.getByRole('button', { name: 'Annuler' }).last().click();
    await page.getByRole('alertdialog', { name: 'Modifications non enregistrées' }).waitFor();
    await capture(page, 'modules-dialogue-non-enregistre-bureau');
    await page.getByRole('button', { name: 'Abandonner' }).click();
    await page.getByRole('button', { name: 'Nouvel enregistrement' }).click();
    assert.equal(await champ(page, 'patiente_nom').inputValue(), 'Brouillon Kouassi');
    await page.getByRole('button', { name: 'Annuler' }).last().click();
    await page.locator('[data-test="entete-liste"]').waitFor();

    await ouvrirModuleBureau(page, 'module3');
    await page.getByRole('searchbox', { name: 'Rechercher' }).fill('evolution');
    await attendreTexte(entete(page), '2 éléments (exemples)');
    const statuts = await page.locator('[data-test="liste-large"] .pastille').allTextContents();
    assert.deepEqual(statuts, ['Évolution favorable', 'Évolution favorable']);
    await page.getByRole('searchbox', { name: 'Rechercher' }).fill('introuvable');
    await page.getByText('Aucun résultat ne correspond à votre recherche ou à vos filtres.').waitFor();
    await page.getByRole('button', { name: 'Effacer les filtres' }).click();
    await attendreTexte(entete(page), '2 éléments (exemples)');
    await page.context().close();
  });

  // Frappe continue : le brouillon part chez l'hôte par écritures groupées, pendant que le
  // formulaire reste ouvert (il survit à un arrêt brutal) ; une fiche enregistrée l'efface, et
  // aucune écriture encore en attente ne le fait revenir.
  test('le brouillon est écrit pendant la frappe, en peu d\'écritures, et effacé par l\'enregistrement', async () => {
    const page = await ouvrir(navigateur, application, BUREAU, erreurs);
    const brouillon = async () => (await appelerPont(application, 'lire_preferences')).corps.resultat['orvane-draft-module1-op'];
    let ecritures = 0;
    page.on('request', (r) => {
      if (r.url().endsWith('/__hote/ecrire_preference') && r.postDataJSON().cle === 'orvane-draft-module1-op') ecritures += 1;
    });
    await ouvrirModuleBureau(page, 'module1');
    await page.getByRole('button', { name: 'Nouvel enregistrement' }).click();
    await champ(page, 'patiente_nom').fill('');
    ecritures = 0;
    await champ(page, 'patiente_nom').pressSequentially('Saisie continue de quarante caractères..');
    await attendre(async () => JSON.parse((await brouillon()) ?? '{}').patiente_nom === 'Saisie continue de quarante caractères..',
      'brouillon écrit formulaire ouvert', 5000);
    assert.ok(ecritures < 10, `${ecritures} écritures pour 40 frappes`);

    await champ(page, 'telephone_patiente').fill('+242 06 111 22 44');
    await champ(page, 'terme_semaines').fill('20');
    await champ(page, 'montant_attendu').fill('5000');
    await champ(page, 'montant_verse').fill('5000');
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    assert.equal(await message(page).textContent(), 'Enregistrement créé avec succès.');
    await new Promise((r) => { setTimeout(r, 1500); });
    assert.equal(await brouillon(), undefined, 'brouillon effacé');
    // La fiche repart : les tests suivants comptent les fiches du module.
    const fiches = (await appelerPont(application, 'lire_table', { table: 'consultations_prenatales' })).corps.resultat;
    const creee = fiches.find((f) => f.patiente_nom === 'Saisie continue de quarante caractères..');
    assert.equal((await appelerPont(application, 'supprimer_fiches', { table: 'consultations_prenatales', ids: [creee.id] })).corps.ok, true);
    await page.context().close();
  });

  test('le tri des dates est chronologique et la suppression d\'une sélection de trois', async () => {
    for (const [code, date] of [['PF-A', '31/12/2026'], ['PF-B', '02/01/2027'], ['PF-C', '15/06/2026']]) {
      await enregistrerParLePont(application, 'planification_familiale', {
        code_pf: code, date_consultation: date, beneficiaire_nom: `Patiente ${code}`, methode_choisie: 'Injectable 3 mois',
        date_prochain_rdv: date, montant_verse: 1000, statut: 'Adhésion active', est_exemple: false,
      });
    }
    const page = await ouvrir(navigateur, application, BUREAU, erreurs);
    await ouvrirModuleBureau(page, 'module4');
    const entetesTableau = page.locator('[data-test="liste-large"] thead th');
    await entetesTableau.filter({ hasText: 'Date séance' }).click();
    await attendreTexte(entetesTableau.filter({ hasText: 'Date séance' }), /Date séance \[A-Z\]/);
    const codes = async () => (await page.locator('[data-test="liste-large"] tr.ligne td:nth-child(2)').allTextContents())
      .map((t) => t.replace('EXEMPLE', '').trim());
    const ordre = await codes();
    assert.ok(ordre.indexOf('PF-B') > ordre.indexOf('PF-A'), ordre.join(', '));
    assert.ok(ordre.indexOf('PF-A') > ordre.indexOf('PF-C'), ordre.join(', '));
    await capture(page, 'modules-tri-dates-bureau');

    for (const code of ['PF-A', 'PF-B', 'PF-C']) {
      await page.locator('[data-test="liste-large"] tr.ligne', { hasText: code }).getByRole('checkbox').check();
    }
    await page.getByRole('button', { name: 'Supprimer (3)' }).click();
    const dialogue = page.getByRole('alertdialog', { name: 'Confirmer la suppression' });
    assert.match(await dialogue.textContent(), /Voulez-vous supprimer définitivement 3 élément\(s\) sélectionné\(s\) \?/);
    await capture(page, 'modules-suppression-bureau');
    await dialogue.getByRole('button', { name: 'Confirmer la suppression' }).click();
    assert.equal(await message(page).textContent(), '3 élément(s) supprimé(s) définitivement.');
    await attendreTexte(entete(page), '2 éléments (exemples)');
    await page.context().close();
  });

  test('sur téléphone la caisse montre reçu, montant et statut avec la ligne de totaux', async () => {
    const page = await ouvrir(navigateur, application, TELEPHONE, erreurs);
    await page.locator('.barre-inferieure [data-id="plus"]').click();
    await page.locator('[data-id="module5"]').click();
    const liste = page.locator('[data-test="liste-compacte"]');
    await liste.waitFor();
    assert.deepEqual(await liste.locator('thead th').allTextContents(), ['', 'Réf.', 'Montant', 'Statut', 'Actions']);
    const ligne = liste.locator('tr.ligne').first();
    assert.equal(await ligne.locator('td').count(), 5);
    const totaux = await liste.locator('[data-test="totaux"] td').allTextContents();
    assert.equal(totaux[1], 'Total (2)');
    assert.equal(totaux[2], '63 000 FCFA');
    await capture(page, 'modules-caisse-telephone');

    await ligne.getByRole('button', { name: /Actions pour/ }).click();
    await page.getByRole('button', { name: 'Ouvrir la fiche détaillée' }).waitFor();
    await capture(page, 'modules-feuille-actions-telephone');
    await page.getByRole('button', { name: 'Ouvrir la fiche détaillée' }).click();
    await page.locator('[data-test="fiche"]').waitFor();
    await capture(page, 'modules-fiche-telephone');
    await page.locator('.barre-module').getByRole('button', { name: 'Retour' }).click();

    await page.locator('.barre-inferieure [data-id="module1"]').click();
    await page.getByRole('button', { name: 'Nouvel enregistrement' }).click();
    await page.getByRole('heading', { name: 'Enregistrer — Consultation prénatale' }).waitFor();
    await capture(page, 'modules-formulaire-cpn-telephone');
    await page.context().close();
  });

  test('l\'export CSV du module1 commence par le BOM et ses libellés, et se réimporte en fiches neuves', async () => {
    const page = await ouvrir(navigateur, application, BUREAU, erreurs);
    await ouvrirModuleBureau(page, 'module1');
    await attendreTexte(entete(page), '3 éléments');
    await page.getByRole('button', { name: 'Outils ▾' }).click();
    await capture(page, 'modules-outils-bureau');
    await page.locator('[data-test="outils"]').getByRole('button', { name: 'CSV', exact: true }).click();
    assert.match(await message(page).textContent(), /^3 ligne\(s\) CSV exportée\(s\)\. Fichier enregistré dans : /);

    const nom = `module1-${aujourdhui().replaceAll('/', '-')}.csv`;
    const chemin = path.join(dossiers.documents, 'ORVANE Natavia', nom);
    const texte = fs.readFileSync(chemin, 'utf8');
    assert.ok(texte.startsWith(`${BOM}${ENTETE_CSV_MODULE1}\r\n`), texte.slice(0, 200));
    assert.match(texte, /"Aïcha ""Mama"" <b>Ngoma<\/b>; test"/);
    assert.equal(texte.split('\r\n').length, 5, 'entête, trois lignes, fin de ligne finale');
    assert.match(texte, /;"TA 11\/7\nPoids 62 kg"\r\n/);

    await page.getByRole('button', { name: 'Outils ▾' }).click();
    await page.locator('[data-test="fichier-csv"]').setInputFiles(chemin);
    await page.getByText('3 ligne(s) importée(s) depuis le fichier CSV.').waitFor({ timeout: 20000 });
    await attendreTexte(entete(page), '6 éléments');
    const fiches = (await appelerPont(application, 'lire_table', { table: 'consultations_prenatales' })).corps.resultat;
    assert.equal(new Set(fiches.map((f) => f.id)).size, 6, 'des identifiants neufs');
    const aicha = fiches.filter((f) => f.patiente_nom === 'Aïcha "Mama" <b>Ngoma</b>; test');
    assert.deepEqual(aicha.map((f) => f.observations), ['TA 11/7\nPoids 62 kg', 'TA 11/7\nPoids 62 kg']);

    // Un fichier qui n'est pas un CSV de ce module est refusé sans rien créer.
    const binaire = path.join(dossiers.base, 'image.csv');
    fs.writeFileSync(binaire, Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0xff, 0xfe, 0x00, 0x10]));
    await page.getByRole('button', { name: 'Outils ▾' }).click();
    await page.locator('[data-test="fichier-csv"]').setInputFiles(binaire);
    await page.getByText('Impossible de lire ce fichier CSV. Vérifiez l\'encodage UTF-8 et les colonnes.').waitFor();
    await attendreTexte(entete(page), '6 éléments');
    await page.context().close();
  });

  test('à 1280 px avec la barre latérale, les listes larges tiennent dans leur boîte, statut lisible', async () => {
    const page = await ouvrir(navigateur, application, BUREAU, erreurs);
    for (const moduleId of ['module2', 'module4', 'module5']) {
      await ouvrirModuleBureau(page, moduleId);
      const liste = page.locator('[data-test="liste-large"]');
      const mesure = await liste.evaluate((el) => {
        const statut = el.querySelector('thead th[data-cle="statut"]').getBoundingClientRect();
        const actions = el.querySelector('thead th.col-actions').getBoundingClientRect();
        const pastilles = [...el.querySelectorAll('tbody .pastille')];
        return {
          deborde: el.scrollWidth > el.clientWidth,
          recouvert: statut.right > actions.left + 0.5,
          coupees: pastilles.filter((p) => p.scrollWidth > p.clientWidth).map((p) => p.textContent),
        };
      });
      await capture(page, `modules-liste-large-1280-${moduleId}`);
      assert.deepEqual(mesure, { deborde: false, recouvert: false, coupees: [] }, moduleId);
    }
    await page.context().close();
  });

  test('un CSV de 5 000 lignes s\'importe d\'un coup, un code neuf par ligne', async () => {
    const lignes = ['date_visite;mere_enfant;poids_controle_g;montant_verse;statut'];
    for (let i = 0; i < 5000; i += 1) lignes.push(`01/12/2026;Mère ${i} & bébé;"3 ${String(i % 1000).padStart(3, '0')}";1500;À revoir J14`);
    const fichier = path.join(dossiers.base, 'postnatal-5000.csv');
    fs.writeFileSync(fichier, `${lignes.join('\r\n')}\r\n`);
    const page = await ouvrir(navigateur, application, BUREAU, erreurs);
    await ouvrirModuleBureau(page, 'module3');
    await page.getByRole('button', { name: 'Outils ▾' }).click();
    await page.locator('[data-test="fichier-csv"]').setInputFiles(fichier);
    await page.getByText('5000 ligne(s) importée(s) depuis le fichier CSV.').waitFor({ timeout: 120000 });
    await attendreTexte(entete(page), '5002 éléments');
    const fiches = (await appelerPont(application, 'lire_table', { table: 'soins_postnataux' })).corps.resultat;
    const importees = fiches.filter((f) => f.statut === 'À revoir J14');
    assert.equal(new Set(importees.map((f) => f.code_cpon)).size, 5000, 'un code par ligne');
    assert.equal(importees.find((f) => f.mere_enfant === 'Mère 7 & bébé').poids_controle_g, 3007);
    await page.context().close();
  });

  test('une longue liste ne dessine que les lignes visibles', async () => {
    for (let i = 0; i < 300; i += 1) {
      await enregistrerParLePont(application, 'registre_accouchements', {
        code_naissance: `REG-${String(i).padStart(3, '0')}`, date_accouchement: '01/12/2026', mere_nom: `Mère ${i}`,
        sage_femme: 'Sage', voie_accouchement: 'Voie basse eutocique', sexe_enfant: 'Fille', poids_bebe_g: 3000 + i,
        score_apgar: 9, statut: 'Sortie autorisée', est_exemple: false,
      });
    }
    const page = await ouvrir(navigateur, application, BUREAU, erreurs);
    await ouvrirModuleBureau(page, 'module2');
    await page.locator('[data-test="liste-large"] thead th[data-cle="code_naissance"]').click();
    await attendreTexte(entete(page), '302 éléments');
    const lignes = page.locator('[data-test="liste-large"] tr.ligne');
    assert.ok(await lignes.count() < 60, `${await lignes.count()} lignes dessinées`);
    await page.locator('[data-test="liste-large"]').evaluate((el) => { el.scrollTop = el.scrollHeight; });
    await page.locator('[data-test="liste-large"] tr.ligne', { hasText: 'REG-299' }).waitFor();
    assert.ok(await lignes.count() < 60);
    await capture(page, 'modules-longue-liste-bureau');
    await page.context().close();
  });

  test('le mode alignement centre une colonne et le compte dans le bouton', async () => {
    const page = await ouvrir(navigateur, application, BUREAU, erreurs);
    await ouvrirModuleBureau(page, 'module5');
    await page.getByRole('button', { name: 'Outils ▾' }).click();
    await page.getByRole('button', { name: 'Alignement', exact: true }).click();
    const barre = page.locator('[data-test="barre-alignement"]');
    assert.match(await barre.locator('[data-test="cible-alignement"]').textContent(), /^Ligne 1 · N° quittance$/);
    await page.locator('[data-test="liste-large"] thead th[data-cle="montant_mvt"]').click();
    assert.equal(await barre.locator('[data-test="cible-alignement"]').textContent(), 'En-tête · Montant opération');
    // Une autre fenêtre aligne une colonne du module1 pendant que cet écran est ouvert.
    const autreFenetre = JSON.stringify({ module1: { densiteGlobale: 'normal', colonnes: { code_cpn: { h: 'right' } }, cellules: {} } });
    await appelerPont(application, 'ecrire_preference', { cle: 'orvane-table-align-v1', valeur: autreFenetre });
    await barre.getByRole('button', { name: 'Centré' }).click();
    const styles = () => page.locator('[data-test="liste-large"] tr.ligne td:nth-child(6)').evaluateAll(
      (cellules) => cellules.map((c) => c.style.textAlign),
    );
    await attendre(async () => (await styles()).join() === 'center,center', 'colonne centrée');
    await capture(page, 'modules-alignement-bureau');
    await page.getByRole('button', { name: 'Outils ▾' }).click();
    assert.equal(await page.getByRole('button', { name: 'Alignement (1)' }).count(), 1);
    await page.getByRole('button', { name: 'Outils ▴' }).click();
    const preferences = (await appelerPont(application, 'lire_preferences')).corps.resultat;
    const carte = JSON.parse(preferences['orvane-table-align-v1']);
    assert.equal(carte.module5.colonnes.montant_mvt.h, 'center');
    assert.equal(carte.module1?.colonnes.code_cpn.h, 'right', 'le réglage de l\'autre fenêtre reste');
    await barre.getByRole('button', { name: 'Réinitialiser' }).click();
    await page.getByRole('button', { name: 'Outils ▾' }).click();
    assert.equal(await page.getByRole('button', { name: 'Alignement', exact: true }).count(), 1);
    await page.context().close();
    assert.deepEqual(erreurs, []);
  });
});
