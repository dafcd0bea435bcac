// Mises à jour sous un serveur HTTPS local (127.0.0.1, autorité de certification propre
// passée à curl) et un manifeste signé par une clé Ed25519 d'openssl : version trouvée,
// installeur téléchargé et vérifié (rien n'est lancé sous Linux), octet changé refusé,
// vérification qui oublie la version tenue, causes des échecs, entrées hostiles refusées
// avec leur message, bouton des paramètres.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import https from 'node:https';
import path from 'node:path';
import { appelerPont, capture, dossiersTemporaires, lancerApplication, preparerSuite } from './outils.mjs';

const BUREAU = { viewport: { width: 1280, height: 860 } };
const CHEMIN_WP = '/wp-json/orvane/v2/update/manifest';
const CHEMIN_INDEX = '/index.php?rest_route=/orvane/v2/update/manifest';

function openssl(dossier, ...args) {
  execFileSync('openssl', args, { cwd: dossier, stdio: 'ignore' });
}

// Autorité de certification et certificat du serveur pour localhost et www.localhost.
function certificats(dossier) {
  openssl(dossier, 'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', 'ca.key', '-out', 'ca.pem', '-days', '2',
    '-subj', '/CN=Natavia essai CA');
  openssl(dossier, 'req', '-newkey', 'rsa:2048', '-nodes', '-keyout', 'serveur.key', '-out', 'serveur.csr',
    '-subj', '/CN=www.localhost');
  fs.writeFileSync(path.join(dossier, 'san.cnf'), 'subjectAltName=DNS:www.localhost,DNS:localhost\n');
  openssl(dossier, 'x509', '-req', '-in', 'serveur.csr', '-CA', 'ca.pem', '-CAkey', 'ca.key', '-CAcreateserial',
    '-out', 'serveur.pem', '-days', '2', '-extfile', 'san.cnf');
  // Même nom, mais signé par lui-même : un certificat que curl refuse.
  openssl(dossier, 'req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', 'inconnu.key', '-out', 'inconnu.pem',
    '-days', '2', '-subj', '/CN=www.localhost', '-addext', 'subjectAltName=DNS:www.localhost,DNS:localhost');
  return {
    ca: path.join(dossier, 'ca.pem'),
    key: fs.readFileSync(path.join(dossier, 'serveur.key')),
    cert: fs.readFileSync(path.join(dossier, 'serveur.pem')),
    inconnu: { key: fs.readFileSync(path.join(dossier, 'inconnu.key')), cert: fs.readFileSync(path.join(dossier, 'inconnu.pem')) },
  };
}

function cleEd25519(dossier) {
  openssl(dossier, 'genpkey', '-algorithm', 'ed25519', '-out', 'maj.pem');
  const privee = crypto.createPrivateKey(fs.readFileSync(path.join(dossier, 'maj.pem')));
  const publique = crypto.createPublicKey(privee).export({ format: 'der', type: 'spki' }).subarray(-32);
  return { privee, publique: publique.toString('base64url') };
}

const sha256 = (octets) => crypto.createHash('sha256').update(octets).digest('hex');

describe('mises à jour vérifiées', () => {
  const serveur = { etat: {}, requetes: 0, telechargements: 0 };
  const argumentsApplication = [];
  let cle;
  let installeur;

  // Le manifeste signé de `version` pour `fichier`, avec des changements éventuels après signature.
  function manifeste(version, fichier, apresSignature = {}) {
    const empreinte = sha256(fichier);
    const signature = crypto.sign(null, Buffer.from(`natavia|${version}|220|${empreinte}`), cle.privee);
    return {
      ok: true, latest_version: version, statut_certification: 'CERTIFIEE_100_POURCENT', sha256_binaire: empreinte,
      signature_ed25519_v2: signature.toString('base64url'), slug: 'natavia', version_code: 220, platform: 'windows',
      filename: `natavia-${version}-setup.exe`, size_bytes: fichier.length,
      download_url: `https://www.localhost:${serveur.port}/telechargements/natavia-setup.exe`,
      ...apresSignature,
    };
  }

  before(async () => {
    const dossier = fs.mkdtempSync('/tmp/natavia-maj-');
    const c = certificats(dossier);
    cle = cleEd25519(dossier);
    installeur = Buffer.concat([Buffer.from('MZ'), crypto.randomBytes(4094)]);
    serveur.certificats = c;
    serveur.http = https.createServer({ key: c.key, cert: c.cert }, (req, res) => {
      serveur.requetes += 1;
      if (serveur.etat.panne) {
        serveur.etat.panne(req, res);
      } else if (req.url.startsWith(CHEMIN_WP)) {
        res.writeHead(404).end('introuvable');
      } else if (req.url.startsWith(CHEMIN_INDEX)) {
        res.writeHead(200, { 'Content-Type': 'application/json' }).end(JSON.stringify(serveur.etat.manifeste));
      } else if (req.url === '/telechargements/natavia-setup.exe') {
        serveur.telechargements += 1;
        res.writeHead(200, { 'Content-Type': 'application/octet-stream' }).end(serveur.etat.fichier);
      } else {
        res.writeHead(404).end();
      }
    });
    await new Promise((r) => serveur.http.listen(0, '127.0.0.1', r));
    serveur.port = serveur.http.address().port;
    process.env.CURL_CA_BUNDLE = c.ca;
    argumentsApplication.push('--site-maj', `localhost:${serveur.port}`, '--cles-maj', cle.publique);
  });
  after(() => serveur.http?.close());

  const suite = preparerSuite({ proprietaire: { identifiant: 'Awa' }, argumentsApplication });
  const dossierUpdates = () => path.join(suite.dossiers.base, 'updates');

  // Attend la fin d'une vérification qui fait au moins `n` requêtes de plus.
  async function verificationFaite(page, avant, n = 1) {
    while (serveur.requetes < avant + n) await new Promise((r) => setTimeout(r, 50));
    await page.locator('button:not([disabled])', { hasText: 'Vérifier les mises à jour' }).waitFor();
  }

  async function ouvrirMisesAJour() {
    const page = await suite.ouvrir(BUREAU);
    await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
    await page.locator('.barre-laterale').getByRole('button', { name: /^Mises à jour/ }).click();
    await page.getByRole('heading', { name: 'Mises à jour & Nouveautés', level: 2 }).waitFor();
    return page;
  }

  test('la version 2.2.0 est trouvée, téléchargée, vérifiée, et rien n\'est lancé sous Linux', async () => {
    serveur.etat = { manifeste: manifeste('2.2.0', installeur), fichier: installeur };
    const page = await ouvrirMisesAJour();
    assert.match(await page.locator('.ecran-maj').textContent(), /Version installée : 2\.1\.0 · 100 % hors ligne par défaut/);
    await page.getByRole('button', { name: 'Vérifier les mises à jour' }).click();
    await page.locator('[data-test="carte-maj"]').waitFor();
    assert.match(await page.locator('[data-test="statut-maj"]').textContent(), /La version 2\.2\.0 est disponible et vérifiée/);
    assert.match(await page.locator('[data-test="carte-maj"]').textContent(),
      new RegExp(`Empreinte vérifiée : ${sha256(installeur).slice(0, 16)}… · Taille : 0,0 Mo`));
    assert.match(await page.locator('.ecran-maj').textContent(), /Dernière vérification : \d\d\/\d\d\/\d{4}/);
    await capture(page, 'maj-version-trouvee');

    await page.getByRole('button', { name: 'Télécharger et installer v2.2.0' }).click();
    await page.locator('[data-test="statut-maj"]').filter({ hasText: 'SHA-256 conforme' }).waitFor({ timeout: 30000 });
    const statut = await page.locator('[data-test="statut-maj"]').textContent();
    assert.match(statut, /rien n'a été démarré/);
    const chemin = path.join(dossierUpdates(), 'natavia-2.2.0-setup.exe');
    assert.ok(statut.includes(chemin), statut);
    assert.deepEqual(fs.readFileSync(chemin), installeur);
    assert.deepEqual(fs.readdirSync(dossierUpdates()), ['natavia-2.2.0-setup.exe']);
    await capture(page, 'maj-installeur-verifie');

    const journal = (await appelerPont(suite.application, 'lire_journal_recent', { limite: 20 })).corps.resultat;
    assert.ok(journal.some((e) => e.action === 'SAUVEGARDE_PREVENTIVE_MAJ' && e.cible === '2.1.0'));
    await page.close();
  });

  test('un octet changé dans le fichier ou dans le texte signé est refusé', async () => {
    const abime = Buffer.from(installeur);
    abime[2000] ^= 1;
    serveur.etat = { manifeste: manifeste('2.2.0', installeur), fichier: abime };
    const page = await ouvrirMisesAJour();
    await page.getByRole('button', { name: 'Vérifier les mises à jour' }).click();
    await page.getByRole('button', { name: 'Télécharger et installer v2.2.0' }).click();
    const erreur = page.locator('[data-test="erreur-maj"]');
    await erreur.waitFor({ timeout: 30000 });
    assert.match(await erreur.textContent(),
      /^Échec de la mise à jour Windows : Contrôle SHA-256 refusé : fichier supprimé automatiquement\. Vos données sont intactes\./);
    assert.deepEqual(fs.readdirSync(dossierUpdates()), []);

    // Version du texte signé changée après signature.
    serveur.etat = { manifeste: manifeste('2.2.0', installeur, { latest_version: '2.2.1' }), fichier: installeur };
    await page.getByRole('button', { name: 'Vérifier les mises à jour' }).click();
    await erreur.filter({ hasText: 'Ed25519' }).waitFor({ timeout: 30000 });
    assert.match(await erreur.textContent(), /^Signature numérique Ed25519 refusée par votre application\./);
    await page.close();
  });

  test('entrées hostiles : chacune refusée avec son message, rien ne démarre', async () => {
    const pont = async (commande, args) => (await appelerPont(suite.application, commande, args)).corps;
    const controle = async (changements) =>
      (await pont('controler_manifeste_maj', { manifeste: { ...manifeste('2.2.0', installeur), ...changements } })).resultat;

    const bonne = manifeste('2.2.0', installeur).signature_ed25519_v2;
    const courte = Buffer.from(bonne, 'base64url').subarray(0, 63).toString('base64url');
    assert.equal((await controle({ signature_ed25519_v2: courte })).raison, 'Signature numérique Ed25519 absente ou tronquée.');
    // 64 octets 0xFF : l'alphabet standard les écrit « / », l'alphabet URL « _ ».
    const standard = Buffer.alloc(64, 0xff).toString('base64');
    assert.equal((await controle({ signature_ed25519_v2: standard })).raison, 'Signature numérique Ed25519 absente ou tronquée.');
    assert.equal((await controle({ signature_ed25519_v2: Buffer.alloc(64, 0xff).toString('base64url') })).raison,
      'Signature numérique Ed25519 refusée par votre application.');
    assert.equal((await controle({ sha256_binaire: 'a'.repeat(63) })).raison, 'Empreinte de sécurité SHA-256 absente ou invalide.');

    const adresse = `https://www.localhost:${serveur.port}`;
    for (const url of [`http://www.localhost:${serveur.port}${CHEMIN_WP}`, `https://www.exemple.invalid${CHEMIN_WP}`]) {
      const r = await pont('verifier_manifeste_maj_http', { url });
      assert.equal(r.erreur, 'Destination manifeste non autorisée (UNI-33).', url);
    }
    const empreinte = sha256(installeur);
    for (const url of [`http://www.localhost:${serveur.port}/f.exe`, `https://127.0.0.1:${serveur.port}/f.exe`]) {
      const r = await pont('telecharger_et_lancer_maj_exe', { url, nomFichier: 'f.exe', sha256Attendu: empreinte });
      assert.equal(r.erreur, 'Destination de téléchargement non autorisée (UNI-33).', url);
    }
    const inconnue = await pont('telecharger_et_lancer_maj_exe',
      { url: `${adresse}/telechargements/natavia-setup.exe`, nomFichier: 'f.exe', sha256Attendu: 'b'.repeat(64) });
    assert.equal(inconnue.erreur, 'Empreinte absente de tout manifeste vérifié : téléchargement refusé.');

    // Une page d'erreur HTML au lieu d'un programme : supprimée, même si son empreinte est signée.
    const html = Buffer.from(`<html>${' '.repeat(2000)}</html>`);
    serveur.etat = { manifeste: manifeste('2.2.0', html), fichier: html };
    assert.equal((await controle(manifeste('2.2.0', html))).valide, true);
    const r = await pont('telecharger_et_lancer_maj_exe',
      { url: `${adresse}/telechargements/natavia-setup.exe`, nomFichier: '../../evasion', sha256Attendu: sha256(html) });
    assert.equal(r.erreur, 'Installeur invalide supprimé automatiquement. Vos données sont intactes.');
    assert.deepEqual(fs.readdirSync(dossierUpdates()), []);

    // Versions qui ne dépassent pas l'installée : « à jour », sans contrôle de signature.
    const page = await ouvrirMisesAJour();
    for (const version of ['2.1.0-beta', 'abc']) {
      serveur.etat = { manifeste: { ...manifeste('2.2.0', installeur), latest_version: version, signature_ed25519_v2: '' } };
      const avant = serveur.requetes;
      await page.getByRole('button', { name: 'Vérifier les mises à jour' }).click();
      while (serveur.requetes < avant + 2) await new Promise((r) => setTimeout(r, 50));
      await page.locator('button:not([disabled])', { hasText: 'Vérifier les mises à jour' }).waitFor();
      assert.equal(await page.locator('[data-test="statut-maj"]').textContent(),
        'Votre application est à jour (version 2.1.0). Vos données restent 100 % hors ligne.', version);
    }
    await page.close();
  });

  test('une nouvelle vérification oublie la version tenue ; Réessayer vérifie de nouveau, sans rien installer', async () => {
    const copiesPreventives = async () => (await appelerPont(suite.application, 'lire_journal_recent', { limite: 200 }))
      .corps.resultat.filter((e) => e.action === 'SAUVEGARDE_PREVENTIVE_MAJ').length;
    serveur.etat = { manifeste: manifeste('2.2.0', installeur), fichier: installeur };
    const page = await ouvrirMisesAJour();
    const carte = page.locator('[data-test="carte-maj"]');
    const erreur = page.locator('[data-test="erreur-maj"]');
    await page.getByRole('button', { name: 'Vérifier les mises à jour' }).click();
    await carte.waitFor();

    // Manifeste altéré : refusé, et la carte de la vérification précédente disparaît.
    serveur.etat = { manifeste: manifeste('2.2.0', installeur, { latest_version: '2.2.1' }), fichier: installeur };
    await page.getByRole('button', { name: 'Vérifier les mises à jour' }).click();
    await erreur.filter({ hasText: 'Ed25519' }).waitFor();
    assert.equal(await carte.count(), 0);
    const avant = { requetes: serveur.requetes, telechargements: serveur.telechargements, copies: await copiesPreventives() };
    await erreur.getByRole('button', { name: 'Réessayer' }).click();
    await verificationFaite(page, avant.requetes, 2);
    assert.match(await erreur.textContent(), /^Signature numérique Ed25519 refusée par votre application\./);
    assert.equal(serveur.telechargements, avant.telechargements, 'aucun téléchargement');
    assert.equal(await copiesPreventives(), avant.copies, 'aucune copie préventive');
    await capture(page, 'maj-reessayer-verifie');

    // « v2.10.0 » se lit tel quel ; une installation réussie puis une refusée : le refus seul.
    serveur.etat = { manifeste: manifeste('v2.10.0', installeur), fichier: installeur };
    await erreur.getByRole('button', { name: 'Réessayer' }).click();
    await carte.waitFor();
    assert.match(await carte.textContent(), /Nouvelle version v2\.10\.0 prête à installer/);
    const installer = carte.getByRole('button', { name: 'Télécharger et installer v2.10.0' });
    await installer.click();
    await page.locator('[data-test="statut-maj"]').filter({ hasText: 'SHA-256 conforme' }).waitFor({ timeout: 30000 });
    const abime = Buffer.from(installeur);
    abime[100] ^= 1;
    serveur.etat.fichier = abime;
    await installer.click();
    await erreur.filter({ hasText: 'Contrôle SHA-256 refusé' }).waitFor({ timeout: 30000 });
    assert.equal(await page.locator('[data-test="statut-maj"]').count(), 0, 'plus de « Installeur vérifié » à côté du refus');
    await capture(page, 'maj-installation-refusee-seule');
    await page.close();
  });

  test('chaque échec de vérification dit sa cause : certificat, taille, réseau, statut HTTP', async () => {
    const page = await ouvrirMisesAJour();
    const erreur = page.locator('[data-test="erreur-maj"] span');
    const cas = [
      ['certificat', () => serveur.http.setSecureContext(serveur.certificats.inconnu),
        /^Connexion sécurisée refusée : le certificat du site des mises à jour n'a pas pu être vérifié \(curl: \(60\)/],
      ['taille', () => {
        serveur.etat = { panne: (req, res) => res.writeHead(200, { 'Content-Type': 'application/json' })
          .end(JSON.stringify({ ok: true, remplissage: 'x'.repeat(70000) })) };
      }, /^Manifeste trop volumineux \(plus de 64 Ko\) : refusé\.$/],
      ['réseau', () => { serveur.etat = { panne: (req) => req.socket.destroy() }; },
        /^Connexion Internet indisponible pour le moment \(curl: \((52|56)\) .*\)\. Vous pouvez continuer/],
      ['statut HTTP', () => { serveur.etat = { panne: (req, res) => res.writeHead(500).end('panne') }; },
        /^Le site des mises à jour a répondu par l'erreur HTTP 500\.$/],
    ];
    for (const [nom, preparer, attendu] of cas) {
      preparer();
      await page.getByRole('button', { name: 'Vérifier les mises à jour' }).click();
      await erreur.filter({ hasText: attendu }).waitFor({ timeout: 30000 });
      assert.match(await erreur.textContent(), attendu, nom);
      if (nom === 'certificat') {
        await capture(page, 'maj-certificat-refuse');
        serveur.http.setSecureContext({ key: serveur.certificats.key, cert: serveur.certificats.cert });
      }
    }
    serveur.etat = {};
    await page.close();
  });

  // Sans option ni variable d'environnement, le programme livré porte la clé publique de
  // publication du dépôt : un manifeste de l'éditeur peut être accepté.
  test('le programme livré porte la clé de publication du dépôt', async () => {
    assert.equal(process.env.NATAVIA_CLES_MAJ, undefined);
    const dossiers = dossiersTemporaires();
    const application = await lancerApplication(dossiers);
    try {
      const { corps } = await appelerPont(application, 'configuration_maj');
      assert.deepEqual(corps.resultat, { site: 'orvane.com', nombreCles: 1 });
    } finally {
      await application.arreter();
      fs.rmSync(dossiers.base, { recursive: true, force: true });
    }
  });

  test('Paramètres › Affichage mène aux mises à jour, avec le point de rappel quand il est dû', async () => {
    const ilYA31Jours = Date.now() - 31 * 24 * 3600 * 1000;
    await appelerPont(suite.application, 'ecrire_preference', { cle: 'orvane-last-update-check-ms', valeur: String(ilYA31Jours) });
    const page = await suite.ouvrir(BUREAU);
    await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
    await page.locator('.entete [data-id="parametres"]').click();
    await page.getByRole('tab', { name: 'Affichage' }).click();
    const bouton = page.locator('.carte-parametres').getByRole('button', { name: 'Mises à jour & Nouveautés' });
    await bouton.locator('.point-rappel').waitFor();
    await capture(page, 'parametres-affichage-mises-a-jour');
    await bouton.click();
    await page.getByRole('heading', { name: 'Mises à jour & Nouveautés', level: 2 }).waitFor();
    await page.close();
  });
});
