// Documents A4 en mode navigateur : rapport de synthèse dans le visualiseur (pages,
// zoom, orientation, Échap, impression), textes hostiles, vue téléphone ; documents des
// modules (registre paginé, fiche vierge, WhatsApp, PDF enregistré, échec d'écriture).
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { appelerPont, capture, dossierCaptures, preparerSuite } from './outils.mjs';

const TELEPHONE = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };
const BUREAU = { viewport: { width: 1280, height: 860 } };

async function ouvrir(suite, options) {
  const page = await suite.ouvrir(options);
  // Aucune adresse extérieure n'est jamais jointe pendant les tests.
  await page.context().route(/^https?:\/\/(?!127\.0\.0\.1)/, (r) => r.abort());
  await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
  return page;
}

const visualiseur = (page) => page.locator('[data-test="visualiseur"]');
const pageCourante = (page) => page.locator('[data-test="page"]').textContent();
const statut = (page) => page.locator('[data-test="statut-visualiseur"]');

describe('documents A4', () => {
  const hostile = { nomOrganisme: 'Clinique <b>"Espoir"</b> & Fils 😀', villeSignature: '' };
  const suite = preparerSuite({ proprietaire: { identifiant: 'Awa', structure: hostile } });
  before(async () => {
    assert.equal((await appelerPont(suite.application, 'generer_exemples')).corps.ok, true);
  });

  test('synthèse : une page, orientation, zoom borné, Échap, impression', async () => {
    const page = await ouvrir(suite, BUREAU);
    await page.getByRole('button', { name: 'Rapport PDF / Imprimer la synthèse' }).click();
    await visualiseur(page).waitFor();
    assert.equal(await pageCourante(page), 'Page 1 sur 1');
    assert.equal(await page.locator('.feuille-titre').textContent(), 'Rapport de synthèse — Clinique <b>"Espoir"</b> & Fils 😀');
    assert.equal(await page.locator('.feuille-tableau tbody tr').count(), 5);
    assert.equal(await page.locator('.feuille-tableau tfoot td').first().textContent(), 'TOTAL GÉNÉRAL');
    assert.match(await page.locator('.feuille-fait').textContent(), /^Fait à ________, le \d\d\/\d\d\/\d{4}$/);
    assert.equal(await page.locator('[data-test="pied-feuille"]').textContent(), 'A4 Portrait · Page 1 sur 1');
    await capture(page, 'documents-synthese-bureau');

    for (let i = 0; i < 20; i += 1) await visualiseur(page).getByRole('button', { name: 'Zoom arrière' }).click();
    assert.equal(await page.locator('[data-test="zoom"]').textContent(), '20 %');
    await visualiseur(page).getByRole('button', { name: 'Largeur' }).click();
    assert.match(await page.locator('[data-test="zoom"]').textContent(), /^(100|\d\d) %$/);

    await visualiseur(page).getByRole('radio', { name: 'Paysage' }).click();
    assert.equal(await page.locator('[data-test="pied-feuille"]').textContent(), 'A4 Paysage · Page 1 sur 1');

    await visualiseur(page).getByRole('button', { name: 'Imprimer', exact: true }).click();
    await statut(page).filter({ hasText: 'imprimante' }).waitFor();
    assert.equal(await statut(page).textContent(), 'Aperçu d\'impression A4 envoyé vers l\'imprimante.');

    await visualiseur(page).getByRole('button', { name: 'Autres options PDF' }).click();
    await page.getByRole('menuitem', { name: 'Ouvrir dans lecteur externe' }).waitFor();
    await page.keyboard.press('Escape');
    assert.equal(await page.getByRole('menuitem').count(), 0, 'Échap ferme d\'abord le menu');
    assert.equal(await visualiseur(page).count(), 1);
    await page.keyboard.press('Escape');
    assert.equal(await visualiseur(page).count(), 0);
    await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor();
    await page.context().close();
  });

  test('téléphone : visualiseur en plein écran, fermé par le geste retour', async () => {
    const page = await ouvrir(suite, TELEPHONE);
    await page.getByRole('button', { name: 'Rapport PDF / Imprimer la synthèse' }).click();
    await visualiseur(page).waitFor();
    const largeur = await visualiseur(page).evaluate((e) => e.getBoundingClientRect().width);
    assert.equal(largeur, 390);
    const zoom = Number((await page.locator('[data-test="zoom"]').textContent()).replace(' %', ''));
    assert.ok(zoom < 50, `feuille ajustée à la largeur du téléphone (${zoom} %)`);
    await capture(page, 'documents-synthese-telephone');
    await page.goBack();
    await visualiseur(page).waitFor({ state: 'detached' });
    await page.context().close();
    assert.deepEqual(suite.erreurs, []);
  });
});

// PNG en couleurs vraies d'une seule teinte, écrit octet par octet.
function pngUni(largeur, hauteur, [r, v, b]) {
  const crc = (octets) => {
    let c = ~0;
    for (const o of octets) {
      c ^= o;
      for (let k = 0; k < 8; k += 1) c = (c >>> 1) ^ (0xEDB88320 & -(c & 1));
    }
    return ~c >>> 0;
  };
  const bloc = (type, donnees) => {
    const corps = Buffer.concat([Buffer.from(type, 'ascii'), donnees]);
    const tete = Buffer.alloc(4);
    tete.writeUInt32BE(donnees.length);
    const fin = Buffer.alloc(4);
    fin.writeUInt32BE(crc(corps));
    return Buffer.concat([tete, corps, fin]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(largeur, 0);
  ihdr.writeUInt32BE(hauteur, 4);
  ihdr.set([8, 2, 0, 0, 0], 8);
  const ligne = Buffer.concat([Buffer.from([0]), Buffer.from(Array.from({ length: largeur }, () => [r, v, b]).flat())]);
  const image = zlib.deflateSync(Buffer.concat(Array.from({ length: hauteur }, () => ligne)));
  const png = Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), bloc('IHDR', ihdr), bloc('IDAT', image), bloc('IEND', Buffer.alloc(0))]);
  return `data:image/png;base64,${png.toString('base64')}`;
}

const ENTETE_CAISSE = 'numero_recu;date_operation;type_mouvement;rubrique_maternite;tiers_nom;montant_mvt;mode_paiement;statut';

async function importerCaisse(application, debut, nombre) {
  const lignes = [ENTETE_CAISSE];
  for (let i = debut; i < debut + nombre; i += 1) {
    lignes.push(`REC-${String(i).padStart(4, '0')};30/11/2026;Entrée (Recette patiente);Forfait accouchement;Patiente ${i};1000;Espèces;Encaissée`);
  }
  const maintenant = { ms: Date.now(), annee: 2026, mois: 11, jour: 30 };
  const r = await appelerPont(application, 'importer_csv', { moduleId: 'module5', texte: lignes.join('\r\n'), formation: false, maintenant });
  assert.equal(r.corps.ok, true, JSON.stringify(r.corps));
}

// La page écrit la préférence sans l'attendre : relue jusqu'à la valeur voulue.
async function orientationMemorisee(application, attendue) {
  let lue;
  for (let essai = 0; essai < 50 && lue !== attendue; essai += 1) {
    if (essai > 0) await new Promise((r) => { setTimeout(r, 100); });
    const texte = (await appelerPont(application, 'lire_preferences')).corps.resultat['orvane-doc-orientation-v1'];
    lue = texte && JSON.parse(texte).liste;
  }
  assert.equal(lue, attendue, 'orientation mémorisée pour les états');
}

async function ouvrirModule(page, moduleId) {
  await page.locator(`.barre-laterale [data-id="${moduleId}"]`).click();
  await page.locator('[data-test="entete-liste"]').waitFor();
}

async function outil(page, libelle) {
  await page.getByRole('button', { name: 'Outils ▾' }).click();
  await page.locator('[data-test="outils"]').getByRole('button', { name: libelle }).click();
  await visualiseur(page).waitFor();
}

describe('documents A4 des modules', () => {
  const suite = preparerSuite({ proprietaire: { identifiant: 'Awa', structure: { nomOrganisme: 'Clinique Espoir' } } });
  const pdfs = () => {
    const dossier = path.join(suite.dossiers.documents, 'ORVANE Natavia');
    return fs.existsSync(dossier) ? fs.readdirSync(dossier).filter((f) => f.endsWith('.pdf')) : [];
  };
  before(async () => {
    await importerCaisse(suite.application, 0, 40);
  });

  test('registre de 40 lignes en paysage sur 4 pages, en portrait sur 3', async () => {
    const page = await ouvrir(suite, BUREAU);
    await ouvrirModule(page, 'module5');
    await outil(page, 'PDF / Imprimer la liste');
    assert.equal(await pageCourante(page), 'Page 1 sur 4');
    assert.equal(await page.locator('.feuille-tableau tbody tr').count(), 12);
    assert.equal(await page.locator('.feuille-tableau tfoot').count(), 0, 'totaux sur la dernière page seulement');
    await capture(page, 'documents-registre-paysage-bureau');
    for (let i = 0; i < 3; i += 1) await visualiseur(page).getByRole('button', { name: 'Suiv.' }).click();
    assert.equal(await pageCourante(page), 'Page 4 sur 4');
    assert.equal(await page.locator('.feuille-tableau tfoot td').first().textContent(), 'TOTAL (40)');
    assert.equal(await page.locator('.feuille-signature').count(), 1);
    await visualiseur(page).getByRole('radio', { name: 'Portrait' }).click();
    assert.equal(await pageCourante(page), 'Page 1 sur 3');
    await orientationMemorisee(suite.application, 'portrait');
    await visualiseur(page).getByRole('radio', { name: 'Paysage' }).click();
    await orientationMemorisee(suite.application, 'landscape');
    await page.context().close();
  });

  test('fiche vierge du module 1 en portrait : 8 colonnes et 12 lignes numérotées', async () => {
    const page = await ouvrir(suite, BUREAU);
    await ouvrirModule(page, 'module1');
    await outil(page, 'Fiche vierge papier');
    await visualiseur(page).getByRole('radio', { name: 'Portrait' }).click();
    const entetes = await page.locator('.feuille-tableau thead th').allTextContents();
    assert.equal(entetes.length, 8);
    assert.deepEqual([entetes[0], entetes[6], entetes[7]], ['Repère', 'Reporté', 'Réf. app']);
    const reperes = await page.locator('.feuille-tableau tbody tr td:first-child').allTextContents();
    assert.deepEqual(reperes, Array.from({ length: 12 }, (_, i) => String(i + 1)));
    assert.equal(await page.locator('.feuille-signature').count(), 0);
    await capture(page, 'documents-fiche-vierge-bureau');
    await page.context().close();
  });

  test('fiche de caisse : WhatsApp, PDF de 45 000 FCFA enregistré avec le logo, échec d\'écriture montré', async () => {
    const logo = pngUni(120, 60, [29, 63, 145]);
    const structure = (await appelerPont(suite.application, 'lire_structure')).corps.resultat;
    assert.equal((await appelerPont(suite.application, 'enregistrer_structure', { structure: { ...structure, logoDataUrl: logo, afficherLogo: true } })).corps.ok, true);
    await appelerPont(suite.application, 'enregistrer_fiche', { table: 'caisse_maternite', formation: false, fiche: {
      numero_recu: 'REC-ZZZZ', date_operation: '01/12/2026', type_mouvement: 'Entrée (Recette patiente)',
      rubrique_maternite: 'Forfait accouchement', tiers_nom: 'Nkounkou <Estelle> & "fils" 😀', montant_mvt: 45000,
      mode_paiement: 'Espèces', statut: 'Encaissée', observations: 'x'.repeat(2000),
    } });
    const page = await ouvrir(suite, BUREAU);
    const adresses = [];
    await page.route('**/__hote/ouvrir_url_externe', async (route) => {
      adresses.push(JSON.parse(route.request().postData()).url);
      await route.fulfill({ status: 200, contentType: 'application/json', body: '{"ok":true,"resultat":null}' });
    });
    await ouvrirModule(page, 'module5');
    await page.getByRole('searchbox', { name: 'Rechercher' }).fill('REC-ZZZZ');
    await page.locator('[data-test="liste-large"] tr.ligne').first().getByRole('button', { name: 'Ouvrir' }).click();
    await page.locator('[data-test="fiche"]').waitFor();

    await page.locator('.fiche-actions').getByRole('button', { name: 'WhatsApp' }).click();
    await page.getByText('WhatsApp ouvert avec le récapitulatif de la fiche.').waitFor();
    assert.equal(adresses.length, 1);
    assert.match(adresses[0], /^https:\/\/wa\.me\/\d+\?text=/);
    const texte = decodeURIComponent(adresses[0].split('?text=')[1]);
    assert.ok(texte.startsWith('*Clinique Espoir — Opération caisse*\n'), texte);
    assert.match(texte, /- Montant opération : 45 000 FCFA/);

    await page.locator('.fiche-actions').getByRole('button', { name: 'Aperçu & PDF A4' }).click();
    await visualiseur(page).waitFor();
    assert.equal(await pageCourante(page), 'Page 1 sur 1');
    assert.match(await page.locator('.feuille-somme').textContent(), /Quarante-cinq mille francs CFA\.$/);
    assert.match(await page.locator('.feuille-paires').textContent(), /Nkounkou <Estelle> & "fils" 😀/);
    await capture(page, 'documents-recu-bureau');
    await visualiseur(page).getByRole('button', { name: 'Enregistrer PDF' }).click();
    await statut(page).filter({ hasText: 'Fichier enregistré dans' }).waitFor({ timeout: 30000 });
    const message = await statut(page).textContent();
    const chemin = message.match(/^Fichier enregistré dans : (.*\.pdf) \(Portrait \(A4 vertical\)\)$/)[1];
    assert.match(path.basename(chemin), /^module5-portrait-\d+\.pdf$/);
    const texteDuPdf = execFileSync('pdftotext', ['-layout', chemin, '-'], { encoding: 'utf8' });
    assert.match(texteDuPdf, /OPÉRATION CAISSE/);
    assert.match(texteDuPdf, /Quarante-cinq mille francs CFA/);
    assert.match(texteDuPdf, /A4 Portrait · Page 1 sur 1/);
    const images = execFileSync('pdfimages', ['-list', chemin], { encoding: 'utf8' }).trim().split('\n').slice(2);
    assert.ok(images.length >= 1, 'le logo importé est dans le PDF');

    // Dossier d'enregistrement impossible à créer : la cause est montrée, aucun fichier n'apparaît.
    const avant = pdfs().length;
    const dossierApp = path.join(suite.dossiers.documents, 'ORVANE Natavia');
    fs.renameSync(dossierApp, `${dossierApp}.mis-de-cote`);
    fs.writeFileSync(dossierApp, 'un fichier à la place du dossier');
    await visualiseur(page).getByRole('button', { name: 'Enregistrer PDF' }).click();
    await statut(page).filter({ hasText: 'Échec' }).waitFor({ timeout: 30000 });
    assert.match(await statut(page).textContent(), /^Échec d'enregistrement Windows : .+ : .+/);
    fs.rmSync(dossierApp);
    fs.renameSync(`${dossierApp}.mis-de-cote`, dossierApp);
    assert.equal(pdfs().length, avant);
    await page.context().close();
  });

  test('un registre de 1 000 lignes ne dessine que sa page d\'aperçu', async () => {
    await importerCaisse(suite.application, 40, 960);
    const page = await ouvrir(suite, TELEPHONE);
    await page.locator('.barre-inferieure [data-id="plus"]').click();
    await page.locator('[data-id="module5"]').click();
    await page.locator('[data-test="entete-liste"]').waitFor();
    await page.getByRole('button', { name: 'PDF', exact: true }).click();
    await visualiseur(page).waitFor();
    assert.match(await pageCourante(page), /^Page 1 sur 8\d$/);
    assert.equal(await page.locator('.feuille-tableau tbody tr').count(), 12);
    await capture(page, 'documents-registre-telephone');
    await page.context().close();
    assert.deepEqual(suite.erreurs, []);
  });
});

// Sortie imprimée par Chromium d'une page d'impression, comme la boîte d'impression la rend.
async function imprimerEnPdf(page, html, chemin) {
  const feuille = await page.context().newPage();
  await feuille.setContent(html);
  fs.writeFileSync(chemin, await feuille.pdf({ preferCSSPageSize: true, printBackground: true }));
  await feuille.close();
}

async function enregistrerPdfDuVisualiseur(page) {
  await visualiseur(page).getByRole('button', { name: 'Enregistrer PDF' }).click();
  await statut(page).filter({ hasText: 'Fichier enregistré dans' }).waitFor({ timeout: 30000 });
  return (await statut(page).textContent()).match(/^Fichier enregistré dans : (.*\.pdf)/)[1];
}

async function ouvrirFiche(page, moduleId, recherche) {
  await ouvrirModule(page, moduleId);
  await page.getByRole('searchbox', { name: 'Rechercher' }).fill(recherche);
  await page.locator('[data-test="liste-large"] tr.ligne').first().getByRole('button', { name: 'Ouvrir' }).click();
  await page.locator('[data-test="fiche"]').waitFor();
  await page.locator('.fiche-actions').getByRole('button', { name: 'Aperçu & PDF A4' }).click();
  await visualiseur(page).waitFor();
}

describe('documents A4 : totaux imprimés, images et écritures', () => {
  const suite = preparerSuite({ proprietaire: { identifiant: 'Awa', structure: { nomOrganisme: 'Clinique Espoir' } } });
  before(async () => {
    fs.mkdirSync(dossierCaptures, { recursive: true });
    await importerCaisse(suite.application, 0, 60);
  });

  test('registre de 60 lignes imprimé : une seule ligne de totaux, après la dernière ligne', async () => {
    const page = await ouvrir(suite, BUREAU);
    await ouvrirModule(page, 'module5');
    await outil(page, 'PDF / Imprimer la liste');
    const cadre = page.waitForEvent('frameattached');
    await visualiseur(page).getByRole('button', { name: 'Imprimer', exact: true }).click();
    const html = await (await cadre).content();
    await statut(page).filter({ hasText: 'imprimante' }).waitFor();
    const chemin = path.join(suite.dossiers.base, 'registre-imprime.pdf');
    await imprimerEnPdf(page, html, chemin);
    const pages = Number(execFileSync('pdfinfo', [chemin], { encoding: 'utf8' }).match(/Pages:\s+(\d+)/)[1]);
    assert.ok(pages >= 2, `${pages} page(s)`);
    const texte = execFileSync('pdftotext', [chemin, '-'], { encoding: 'utf8' });
    assert.equal(texte.split('TOTAL (60)').length - 1, 1, 'une seule ligne de totaux');
    const derniere = execFileSync('pdftotext', ['-f', String(pages), '-l', String(pages), chemin, '-'], { encoding: 'utf8' });
    assert.match(derniere, /TOTAL \(60\)[\s\S]*60 000 FCFA/);
    assert.ok(derniere.indexOf('REC-0059') < derniere.indexOf('TOTAL (60)'), 'totaux après la dernière ligne');
    execFileSync('pdftoppm', ['-png', '-r', '50', '-f', String(pages), '-l', String(pages), '-singlefile', chemin,
      path.join(dossierCaptures, 'documents-registre-imprime-derniere-page')]);
    await page.context().close();
  });

  test('logo WebP venu d\'une sauvegarde : montré dans l\'aperçu et présent dans le PDF', async () => {
    const page = await ouvrir(suite, BUREAU);
    const webp = await page.evaluate(() => {
      const toile = document.createElement('canvas');
      toile.width = 120;
      toile.height = 60;
      const contexte = toile.getContext('2d');
      contexte.fillStyle = '#1D3F91';
      contexte.fillRect(0, 0, 120, 60);
      contexte.fillStyle = '#E8A808';
      contexte.fillRect(30, 15, 60, 30);
      return toile.toDataURL('image/webp');
    });
    assert.match(webp, /^data:image\/webp;base64,/);
    const structure = (await appelerPont(suite.application, 'lire_structure')).corps.resultat;
    const enregistre = await appelerPont(suite.application, 'enregistrer_structure',
      { structure: { ...structure, logoDataUrl: webp, afficherLogo: true } });
    assert.equal(enregistre.corps.ok, true, JSON.stringify(enregistre.corps));
    await page.reload();
    await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
    await ouvrirFiche(page, 'module5', 'REC-0007');
    assert.ok(await page.locator('.feuille-logo img').evaluate((i) => i.complete && i.naturalWidth === 120));
    const chemin = await enregistrerPdfDuVisualiseur(page);
    const images = execFileSync('pdfimages', ['-list', chemin], { encoding: 'utf8' }).trim().split('\n').slice(2);
    assert.equal(images.length, 1, images.join('\n'));
    assert.match(images[0], /^\s*1\s+0\s+image\s+120\s+60\s+rgb/);
    await page.context().close();
  });

  test('nom arabe, idéogrammes et émoji dans la fiche PDF : extraits tels quels par pdftotext', async () => {
    const nom = 'فاطمة الزهراء';
    const r = await appelerPont(suite.application, 'enregistrer_fiche', { table: 'consultations_prenatales', formation: false, fiche: {
      code_cpn: 'CPN-AR-01', date_cpn: '01/12/2026', patiente_nom: nom, telephone_patiente: '+242 06 111 22 33',
      rang_cpn: 'CPN 1', terme_semaines: 20, montant_attendu: 5000, montant_verse: 5000, statut: 'Grossesse normale',
      observations: 'Accompagnée de 王芳 👶 et de Mme Loemba-Tchicaya',
    } });
    assert.equal(r.corps.ok, true, JSON.stringify(r.corps));
    const page = await ouvrir(suite, BUREAU);
    await ouvrirFiche(page, 'module1', 'CPN-AR-01');
    const chemin = await enregistrerPdfDuVisualiseur(page);
    const texte = execFileSync('pdftotext', [chemin, '-'], { encoding: 'utf8' });
    assert.ok(texte.includes(nom), `nom arabe absent du PDF :\n${texte}`);
    assert.ok(texte.includes('王芳 👶'), texte);
    assert.ok(!texte.includes('?'), texte);
    assert.match(execFileSync('pdffonts', [chemin], { encoding: 'utf8' }), /\+DejaVuSans\s+CID TrueType/);
    execFileSync('pdftoppm', ['-png', '-r', '80', '-singlefile', chemin, path.join(dossierCaptures, 'documents-fiche-arabe')]);
    await page.context().close();
    assert.deepEqual(suite.erreurs, []);
  });
});
