// Registre de 10 000, 50 000 et 100 000 consultations tel que la page le voit, dans Chromium :
// sur l'appareil principal (1280 px, vues demandées à l'hôte par le pont) et sur un téléphone
// (390 px, liste tenue par le noyau de la page à partir de l'instantané Wi-Fi). Pour chaque
// taille : ouverture du module (première et seconde fois), frappe dans la recherche, tri
// changé, enregistrement d'une fiche jusqu'à la ligne redessinée, et mémoire de la page (tas
// JavaScript et mémoire du noyau). Référence de la même exécution : la table entière reçue
// et lue par la page (lire_table), ce que chaque chargement de la liste coûtait avant.
// Usage : node bench/registre_navigateur.mjs [binaire natavia] [tailles…]
import fs from 'node:fs';
import path from 'node:path';
import {
  PIN, appelerPont, binaire as binaireParDefaut, dossiersTemporaires, lancerApplication, lancerNavigateur,
} from '../tests/e2e/outils.mjs';
import { ECOUTE, premiereConnexion, pontReussi } from '../tests/e2e/outils_wifi.mjs';

const [binaireDonne, ...taillesTexte] = process.argv.slice(2);
if (binaireDonne) process.env.NATAVIA_BINAIRE = path.resolve(binaireDonne);
const tailles = taillesTexte.length > 0 ? taillesTexte.map(Number) : [10000, 50000, 100000];
const ENTETE = 'code_cpn;date_cpn;patiente_nom;telephone_patiente;rang_cpn;terme_semaines;montant_attendu;montant_verse;statut;observations';
const RANGS = ['CPN 1', 'CPN 2', 'CPN 3', 'CPN 4+'];
const STATUTS = ['Grossesse normale', 'Grossesse à risque', 'Proche terme', 'Référée CHU'];

// Même fabrique que bench/registre/bench_registre.cpp, importée comme une clinique le ferait.
async function importer(application, nombre) {
  const deux = (n) => String(n).padStart(2, '0');
  for (let debut = 0; debut < nombre; debut += 5000) {
    const lignes = [ENTETE];
    for (let i = debut; i < Math.min(nombre, debut + 5000); i += 1) {
      lignes.push(`CON-2026-${String(i).padStart(5, '0')};${deux(1 + (i % 28))}/${deux(1 + (i % 12))}/2026;`
        + `Patiente Nombreuse ${i};+242 06 ${i};${RANGS[i % 4]};${10 + (i % 30)};5000;${(i % 3) * 2500};`
        + `${STATUTS[i % 4]};TA 110/70 poids ${50 + (i % 30)} kg`);
    }
    await pontReussi(application, 'importer_csv', {
      moduleId: 'module1', texte: lignes.join('\r\n'), formation: false, maintenant: { ms: Date.now(), annee: 2026, mois: 12, jour: 1 },
    });
  }
}

const ms = (debut) => Math.round(performance.now() - debut);

// Tas JavaScript, et mémoire hors tas (dont celle du noyau WebAssembly), en Mo.
async function memoire(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const tas = await cdp.send('Runtime.getHeapUsage');
  await cdp.detach();
  return { tas: Math.round(tas.usedSize / 1e6), horsTas: Math.round(((tas.backingStorageSize ?? 0) + (tas.embedderHeapUsedSize ?? 0)) / 1e6) };
}

const entete = (page) => page.locator('[data-test="entete-liste"]');
const premiereLigne = (page) => page.locator('.defilement-liste tr.ligne').first();

async function ouvrirModule(page, telephone) {
  const debut = performance.now();
  if (telephone) await page.locator('.barre-inferieure [data-id="module1"]').click();
  else await page.locator('.barre-laterale [data-id="module1"]').click();
  await premiereLigne(page).waitFor({ timeout: 120000 });
  return ms(debut);
}

// Vers un autre registre, d'où l'on revient au premier.
async function quitterModule(page, telephone) {
  if (telephone) await page.locator('.barre-inferieure [data-id="module2"]').click();
  else await page.locator('.barre-laterale [data-id="module2"]').click();
  await page.getByRole('heading', { name: /Naissances/ }).waitFor();
}

// Les gestes d'une secrétaire sur le registre ouvert ; rend les durées en ms.
async function gestes(page, telephone, nombre) {
  const mesures = {};
  mesures.ouverture = await ouvrirModule(page, telephone);
  await quitterModule(page, telephone);
  mesures.ouvertureSuivante = await ouvrirModule(page, telephone);

  let debut = performance.now();
  await page.getByPlaceholder('Rechercher…').fill(`Nombreuse ${nombre - 1}`);
  await entete(page).filter({ hasText: /^1 élément/ }).waitFor();
  mesures.frappe = ms(debut);
  await page.getByPlaceholder('Rechercher…').fill('');
  await entete(page).filter({ hasText: `${nombre} éléments` }).waitFor();

  debut = performance.now();
  // Le téléphone ne montre pas le nom : son tri change sur la date (descendante, puis montante).
  const titre = telephone ? page.locator('thead th', { hasText: /^Date/ }) : page.locator('thead th[data-cle="patiente_nom"]');
  await titre.click();
  await page.locator('thead th', { hasText: /\[A-Z\]|▲/ }).waitFor();
  mesures.tri = ms(debut);

  const id = await premiereLigne(page).getAttribute('data-id');
  if (telephone) {
    await premiereLigne(page).locator('.col-menu button').click();
    await page.getByRole('button', { name: 'Modifier l\'enregistrement' }).click();
  } else {
    await premiereLigne(page).getByRole('button', { name: 'Modifier' }).click();
  }
  // Le code est dans les colonnes du bureau comme du téléphone.
  await page.locator('#champ-code_cpn').fill('CON-RELUE-1');
  debut = performance.now();
  await page.getByRole('button', { name: 'Mettre à jour' }).click();
  await page.locator(`tr.ligne[data-id="${id}"]`, { hasText: 'CON-RELUE-1' }).waitFor({ timeout: 60000 });
  mesures.enregistrementVisible = ms(debut);
  return { ...mesures, ...(await memoire(page)) };
}

// Référence : la table entière reçue par la page et lue en objets, comme avant chaque chargement.
async function tableEntiere(page) {
  return page.evaluate(async () => {
    const debut = performance.now();
    const r = await fetch('/__hote/lire_table', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Natavia-Jeton': sessionStorage.getItem('natavia-jeton') },
      body: JSON.stringify({ table: 'consultations_prenatales' }),
    });
    const { resultat } = await r.json();
    return { ms: Math.round(performance.now() - debut), fiches: resultat.length };
  });
}

async function connecterTelephone(page, port) {
  await page.goto(`http://127.0.0.1:${port}/rejoindre-equipe`);
  await page.getByRole('tab', { name: 'Connexion directe' }).click();
  await page.locator('#rejoindre-identifiant').fill('bob');
  await page.locator('#rejoindre-mdp').fill('perso-bob');
  await page.locator('#rejoindre-pin').fill('445566');
  await page.getByRole('button', { name: 'Se connecter à l\'équipe' }).click();
  await page.locator('[data-test="bandeau-wifi"]').waitFor({ timeout: 120000 });
  await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 120000 });
}

async function mesurer(navigateur, nombre) {
  const dossiers = dossiersTemporaires();
  const application = await lancerApplication(dossiers, ECOUTE);
  try {
    await pontReussi(application, 'creer_proprietaire', { identifiant: 'Maman', pin: PIN, structure: {} });
    await importer(application, nombre);
    await pontReussi(application, 'creer_collaborateur', {
      nomComplet: 'Bob Kaba', identifiant: 'bob', motDePasse: 'secret1', pin: '112233', role: 'operateur',
      telephoneWhatsapp: '', base: application.origine,
    });
    const { port } = await pontReussi(application, 'demarrer_serveur_wifi', { port: 0, snapshotJson: null });
    await premiereConnexion(port, 'bob', { pin: '112233', nouveauPin: '445566', libelle: 'Mesure' });

    const bureau = await (await navigateur.newContext({ viewport: { width: 1280, height: 860 } })).newPage();
    await bureau.goto(application.adresse);
    await bureau.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 60000 });
    const reference = await tableEntiere(bureau);
    const principal = await gestes(bureau, false, nombre);
    await bureau.context().close();

    const page = await (await navigateur.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true }))
      .newPage();
    await connecterTelephone(page, port);
    const telephone = await gestes(page, true, nombre);
    await page.context().close();
    return { nombre, reference, principal, telephone };
  } finally {
    await application.arreter();
    fs.rmSync(dossiers.base, { recursive: true, force: true });
  }
}

const navigateur = await lancerNavigateur();
try {
  for (const nombre of tailles) {
    const r = await mesurer(navigateur, nombre);
    const p = r.principal;
    const t = r.telephone;
    console.log(`== ${nombre} fiches`);
    console.log(`référence : table entière reçue et lue par la page ${r.reference.ms} ms`);
    console.log(`principal : ouverture ${p.ouverture} ms (suivante ${p.ouvertureSuivante} ms ; ouverture/référence `
      + `${(p.ouverture / r.reference.ms).toFixed(2)}), frappe ${p.frappe} ms, tri ${p.tri} ms, `
      + `enregistrement visible ${p.enregistrementVisible} ms, mémoire ${p.tas} Mo de tas + ${p.horsTas} Mo hors tas`);
    console.log(`téléphone : ouverture ${t.ouverture} ms (suivante ${t.ouvertureSuivante} ms), frappe ${t.frappe} ms, `
      + `tri ${t.tri} ms, enregistrement visible ${t.enregistrementVisible} ms, mémoire ${t.tas} Mo de tas + ${t.horsTas} Mo hors tas`);
  }
} finally {
  await navigateur.close();
}
