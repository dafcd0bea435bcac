// natavia.exe construit pour Windows, lancé sous Wine : programme livré, mode navigateur
// de bout en bout, dossiers à accents, disque refusé, deux programmes sur les mêmes données.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { apiWifi, appelerPont, attendre, deriverEmpreinte, lancerNavigateur } from '../e2e/outils.mjs';
import {
  cheminLinux, cheminWindows, dllImportees, dossiersTemporaires, estPe32Plus, executer, exe, installateur,
  lancerNatavia,
} from './outils.mjs';

// DLL du système Windows, et celles de libgcrypt livrées à côté du programme (LGPL).
const DLL_SYSTEME = /^(kernel32|user32|advapi32|shell32|ole32|ws2_32|iphlpapi|msvcrt|shlwapi|api-ms-win-[a-z0-9-]+)\.dll$/i;
const DLL_LIVREES = ['libgcrypt-20.dll', 'libgpg-error-0.dll'];

function base64(texte) {
  return Buffer.from(texte).toString('base64');
}

describe('programme livré', () => {
  test('natavia.exe et l\'installateur sont des PE32+ ; seules les DLL du système et de libgcrypt sont importées', () => {
    assert.ok(estPe32Plus(exe), 'natavia.exe en PE32+');
    assert.ok(estPe32Plus(installateur), 'installateur en PE32+');
    const importees = dllImportees(exe);
    assert.ok(importees.includes('libgcrypt-20.dll'), 'libgcrypt liée dynamiquement');
    for (const dll of importees) {
      assert.ok(DLL_SYSTEME.test(dll) || DLL_LIVREES.includes(dll), `DLL inattendue : ${dll}`);
    }
    for (const dll of DLL_LIVREES) assert.ok(fs.existsSync(path.join(path.dirname(exe), dll)), `${dll} livrée`);
  });

  test('--version répond sans fenêtre', () => {
    const r = executer(exe, ['--version']);
    assert.equal(r.code, 0, r.erreurs);
    assert.match(r.sortie, /^ORVANE Natavia 2\.1\.0\r?\n$/);
  });
});

describe('mode navigateur de natavia.exe', () => {
  let dossiers;
  let application;

  before(async () => {
    dossiers = dossiersTemporaires();
    application = await lancerNatavia(dossiers);
  });
  after(async () => {
    await application?.arreter();
  });

  test('Propriétaire, fiche relue, fichier au nom accentué et PDF, puis journal intact après l\'arrêt', async () => {
    const demarrage = await appelerPont(application, 'etat_demarrage');
    assert.equal(demarrage.corps.ok, true, JSON.stringify(demarrage.corps));
    const proprietaire = await appelerPont(application, 'creer_proprietaire', {
      identifiant: 'Zoë', pin: '123456', structure: {},
    });
    assert.equal(proprietaire.corps.ok, true, JSON.stringify(proprietaire.corps));

    const fiche = { patiente_nom: 'Zoë Mbemba', date_consultation: '03/02/2026' };
    const enregistree = await appelerPont(application, 'enregistrer_fiche', {
      table: 'consultations_prenatales', fiche, formation: false,
    });
    assert.equal(enregistree.corps.ok, true, JSON.stringify(enregistree.corps));
    const table = (await appelerPont(application, 'lire_table', { table: 'consultations_prenatales' })).corps.resultat;
    assert.equal(table.length, 1);
    assert.equal(table[0].patiente_nom, 'Zoë Mbemba');

    const fichier = await appelerPont(application, 'enregistrer_fichier_local', {
      dossierApp: 'ORVANE Natavia', nomFichier: 'Fiche – Zoë.pdf', contenuBase64: base64('%PDF-1.7 Zoë'), ouvrirApres: false,
    });
    assert.equal(fichier.corps.ok, true, JSON.stringify(fichier.corps));
    // Chemin Windows rendu en UTF-8 : le dossier des documents garde ses accents.
    const attendu = path.join(dossiers.documents, 'ORVANE Natavia', 'Fiche _ Zo_.pdf');
    assert.equal(fichier.corps.resultat, cheminWindows(attendu));
    assert.equal(fs.readFileSync(cheminLinux(fichier.corps.resultat), 'utf8'), '%PDF-1.7 Zoë');

    // L'écrivain PDF construit pour Windows (zlib de mingw, polices incluses) : lisible par qpdf et poppler.
    const recu = await appelerPont(application, 'enregistrer_pdf', {
      options: {
        titre: 'Reçu – Zoë', dateDocument: '03/02/2026', entetes: [], lignes: [],
        pairesFiche: [{ libelle: 'Patiente', valeur: 'Zoë Mbemba' }],
      },
      nomFichier: 'Reçu', ouvrirApres: false,
    });
    assert.equal(recu.corps.ok, true, JSON.stringify(recu.corps));
    const pdf = cheminLinux(recu.corps.resultat);
    assert.match(execFileSync('qpdf', ['--check', pdf], { encoding: 'utf8' }), /No syntax or stream encoding errors/);
    assert.match(execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' }), /Zoë Mbemba/);

    await application.arreter();
    const verification = executer(exe, ['verifier-journal', '--donnees', cheminWindows(dossiers.donnees)]);
    assert.equal(verification.code, 0, verification.sortie + verification.erreurs);
    assert.match(verification.sortie, /Chaîne SHA-256 intacte \(\d+ entrées\)/);
    assert.ok(fs.readdirSync(dossiers.donnees).some((f) => f.endsWith('.sqlite3')), 'base dans le dossier à accents');
  });
});

describe('entrées difficiles', () => {
  test('un dossier des documents où l\'on ne peut pas écrire donne l\'erreur disque en français', async () => {
    const dossiers = dossiersTemporaires();
    // Un fichier à la place du dossier : ni root ni Wine ne peuvent y créer de sous-dossier.
    fs.mkdirSync(path.dirname(dossiers.documents), { recursive: true });
    fs.writeFileSync(dossiers.documents, 'pas un dossier');
    const application = await lancerNatavia(dossiers);
    try {
      const r = await appelerPont(application, 'enregistrer_fichier_local', {
        dossierApp: 'ORVANE Natavia', nomFichier: 'x.pdf', contenuBase64: base64('x'), ouvrirApres: false,
      });
      assert.equal(r.corps.ok, false);
      assert.match(r.corps.erreur, /^Création dossier impossible : ./);
      assert.equal((await appelerPont(application, 'etat_demarrage')).corps.ok, true, 'toujours en service');
    } finally {
      await application.arreter();
    }
  });

  test('deux natavia.exe sur le même dossier partagent la base sans perte ni chaîne brisée', async () => {
    const dossiers = dossiersTemporaires();
    const premier = await lancerNatavia(dossiers);
    const second = await lancerNatavia(dossiers);
    try {
      await appelerPont(premier, 'creer_proprietaire', { identifiant: 'proprietaire', pin: '123456', structure: {} });
      await appelerPont(second, 'deverrouiller', { identifiant: 'proprietaire', pin: '123456' });
      const ecritures = [];
      for (let i = 0; i < 10; i++) {
        for (const application of [premier, second]) {
          ecritures.push(appelerPont(application, 'enregistrer_fiche', {
            table: 'consultations_prenatales', fiche: { patiente_nom: `Patiente ${i} ${application.port}` }, formation: false,
          }));
        }
      }
      for (const r of await Promise.all(ecritures)) assert.equal(r.corps.ok, true, JSON.stringify(r.corps));
      const table = (await appelerPont(premier, 'lire_table', { table: 'consultations_prenatales' })).corps.resultat;
      assert.equal(table.length, 20, 'aucune écriture perdue');
    } finally {
      await premier.arreter();
      await second.arreter();
    }
    const verification = executer(exe, ['verifier-journal', '--donnees', cheminWindows(dossiers.donnees)]);
    assert.equal(verification.code, 0, verification.sortie + verification.erreurs);
  });
});

describe('partage Wi-Fi de natavia.exe', () => {
  const ECOUTE = ['--ecoute-wifi', '127.0.0.1'];

  async function demarrerPartage(application) {
    const r = await appelerPont(application, 'demarrer_serveur_wifi', { port: 0, snapshotJson: null });
    assert.equal(r.corps.ok, true, JSON.stringify(r.corps));
    return r.corps.resultat.port;
  }

  test('le fichier d\'état est remplacé à chaque écriture, sans reste, et relu au lancement suivant', async () => {
    const dossiers = dossiersTemporaires();
    const fichierEtat = path.join(dossiers.donnees, 'wifi_state.json');
    let application = await lancerNatavia(dossiers, ECOUTE);
    let jeton;
    try {
      await appelerPont(application, 'creer_proprietaire', { identifiant: 'proprietaire', pin: '123456', structure: {} });
      const cree = await appelerPont(application, 'creer_collaborateur', {
        nomComplet: 'Zoë Mbemba', identifiant: 'zoe', motDePasse: 'secret1', pin: '112233', role: 'operateur',
        telephoneWhatsapp: '', base: application.origine,
      });
      assert.equal(cree.corps.ok, true, JSON.stringify(cree.corps));
      const port = await demarrerPartage(application);
      const { sel_hex: sel } = (await apiWifi(port, 'GET', '/api/wifi/salt?identifiant=zoe')).corps;
      const nouveauSel = crypto.randomBytes(16).toString('hex');
      const connexion = await apiWifi(port, 'POST', '/api/wifi/login', {
        identifiant: 'zoe', pin_hash_hex: deriverEmpreinte('112233', sel), mot_de_passe_hash_hex: deriverEmpreinte('secret1', sel),
        nouveau_sel_hex: nouveauSel, nouveau_pin_hash_hex: deriverEmpreinte('445566', nouveauSel),
        nouveau_mdp_hash_hex: deriverEmpreinte('perso-zoe', nouveauSel), device_label: 'Téléphone',
      });
      assert.equal(connexion.statut, 200, JSON.stringify(connexion.corps));
      jeton = connexion.corps.token;
      // Une mutation réécrit le fichier par-dessus celui de la connexion.
      const operation = crypto.randomUUID();
      const mutation = await apiWifi(port, 'POST', '/api/wifi/mutate', {
        op_uuid: operation, type: 'upsert', table: 'consultations_prenatales',
        record: { id: crypto.randomUUID(), patiente_nom: 'Zoë Wi-Fi' },
      }, jeton);
      assert.equal(mutation.statut, 200, JSON.stringify(mutation.corps));
      const etat = JSON.parse(fs.readFileSync(fichierEtat, 'utf8'));
      assert.ok(JSON.stringify(etat).includes(operation), 'mutation dans le fichier d\'état');
      // Le relevé de l'appareil principal réécrit le fichier juste après : un temporaire d'une
      // écriture en cours disparaît avec elle, un reste demeure.
      const fichiersEtat = () => fs.readdirSync(dossiers.donnees).filter((f) => f.startsWith('wifi_state')).join();
      await attendre(() => fichiersEtat() === 'wifi_state.json', `seul le fichier d'état reste (${fichiersEtat()})`, 5000);
    } finally {
      await application.arreter();
    }
    application = await lancerNatavia(dossiers, ECOUTE);
    try {
      await appelerPont(application, 'deverrouiller', { identifiant: 'proprietaire', pin: '123456' });
      const port = await demarrerPartage(application);
      const instantane = await apiWifi(port, 'GET', '/api/wifi/snapshot', undefined, jeton);
      assert.equal(instantane.statut, 200, 'session reprise du fichier d\'état');
    } finally {
      await application.arreter();
    }
  });
});

describe('la page servie par natavia.exe', () => {
  let application;
  let navigateur;

  before(async () => {
    application = await lancerNatavia(dossiersTemporaires());
    navigateur = await lancerNavigateur();
  });
  after(async () => {
    await navigateur?.close();
    await application?.arreter();
  });

  test('Chromium va de l\'initialisation du Propriétaire au tableau de bord', async () => {
    const page = await navigateur.newPage();
    const erreurs = [];
    page.on('pageerror', (e) => erreurs.push(e.message));
    await page.goto(application.adresse);
    await page.getByText('Initialisation de l\'appareil maître').waitFor({ timeout: 30000 });
    await page.locator('#inst-pin').fill('123456');
    await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
    await page.getByRole('heading', { name: 'Tableau de bord — Mon Entreprise' }).waitFor({ timeout: 30000 });
    assert.deepEqual(erreurs, []);
  });
});
