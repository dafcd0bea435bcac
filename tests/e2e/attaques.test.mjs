// Le serveur local face à des requêtes hostiles, répétées comme les ferait une page
// malveillante ou un autre programme du PC : mémoire, descripteurs, imbrication, droits.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chargerNoyau, appelBrut } from '../../ui/services/noyau.js';
import { appelerPont, dossiersTemporaires, lancerApplication } from './outils.mjs';

const Mo = 1024 * 1024;

function memoireKo(pid, champ) {
  const etat = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  return Number(etat.match(new RegExp(`^${champ}:\\s+(\\d+) kB`, 'm'))[1]);
}

function connecter(port) {
  return new Promise((resoudre, rejeter) => {
    const socket = net.connect({ host: '127.0.0.1', port }, () => resoudre(socket));
    socket.once('error', rejeter);
  });
}

// Envoie l'en-tête puis pousse jusqu'à `taille` octets de corps tant que le serveur
// les prend ; résout avec la réponse reçue et le nombre d'octets poussés.
function envoyerGrosCorps(port, entete, taille) {
  return new Promise((resoudre) => {
    const socket = net.connect({ host: '127.0.0.1', port });
    let recu = '';
    let envoye = 0;
    const morceau = Buffer.alloc(Mo, 0x61);
    socket.on('data', (d) => { recu += d; });
    socket.on('error', () => {});
    socket.on('close', () => resoudre({ recu, envoye }));
    socket.on('connect', () => {
      socket.write(entete);
      const pousser = () => {
        while (envoye < taille && !socket.destroyed) {
          envoye += morceau.length;
          if (!socket.write(morceau)) return socket.once('drain', pousser);
        }
        socket.end();
      };
      pousser();
    });
  });
}

describe('serveur local sous attaque', () => {
  let dossiers;
  let application;

  before(async () => {
    dossiers = dossiersTemporaires();
    // La limite habituelle de 1 024 descripteurs, comme sur un poste de bureau.
    application = await lancerApplication(dossiers, [], ['prlimit', '--nofile=1024:1024', '--']);
  });
  after(async () => { await application?.arreter(); });

  test('250 Mo envoyés sans jeton : refusés sur l\'en-tête, la mémoire ne suit pas', async () => {
    assert.equal((await fetch(application.origine)).status, 200);
    const repos = memoireKo(application.pid, 'VmRSS');
    const entete = `POST /__hote/creer_proprietaire HTTP/1.1\r\nHost: 127.0.0.1:${application.port}\r\n`
      + `Content-Type: application/json\r\nContent-Length: ${250 * 1000 * 1000}\r\n\r\n`;
    // L'en-tête seul suffit à la réponse : le serveur n'attend pas le corps annoncé.
    const seul = await connecter(application.port);
    const reponse = await new Promise((resoudre) => {
      let recu = '';
      seul.on('data', (d) => { recu += d; });
      seul.on('close', () => resoudre(recu));
      seul.write(entete);
    });
    assert.match(reponse, /^HTTP\/1\.1 403 [^]*Accès refusé : jeton ou hôte invalide\./);
    // Quatre envois poussés à fond en même temps : le client voit le refus, ou la connexion
    // coupée avant d'avoir pu livrer plus que les tampons du système.
    const envois = await Promise.all([1, 2, 3, 4].map(() => envoyerGrosCorps(application.port, entete, 250 * 1000 * 1000)));
    for (const { recu, envoye } of envois) {
      assert.ok(/^HTTP\/1\.1 403 /.test(recu) || envoye < 64 * Mo, `${envoye} octets pris, réponse « ${recu.slice(0, 20)} »`);
    }
    const pic = memoireKo(application.pid, 'VmHWM');
    assert.ok(pic - repos < 100 * 1024, `pic ${pic} ko pour ${repos} ko au repos`);
    assert.ok(application.vivant());
  });

  test('1 030 connexions muettes : le serveur répond de nouveau une fois fermées', async () => {
    const muettes = [];
    for (let i = 0; i < 1030; i += 1) {
      try {
        const socket = await connecter(application.port);
        socket.on('error', () => {});
        muettes.push(socket);
      } catch {
        // Connexion refusée sous la charge : le reste du test le dira.
      }
    }
    for (const socket of muettes) socket.destroy();
    let statut = 0;
    for (let essai = 0; essai < 50 && statut !== 200; essai += 1) {
      try {
        statut = (await fetch(application.origine)).status;
      } catch {
        await new Promise((r) => setTimeout(r, 100));
      }
    }
    assert.equal(statut, 200);
    assert.ok(application.vivant());
  });

  test('100 000 tableaux imbriqués : refus en français, le processus vit', async () => {
    const imbrique = '['.repeat(100000) + ']'.repeat(100000);
    for (const commande of ['creer_proprietaire', 'enregistrer_fiche']) {
      const reponse = await fetch(`${application.origine}__hote/${commande}`, {
        method: 'POST', headers: { 'X-Natavia-Jeton': application.jeton }, body: imbrique,
      });
      assert.equal(reponse.status, 400);
      assert.match((await reponse.json()).erreur, /^Arguments illisibles : JSON trop imbriqué/);
    }
    assert.ok(application.vivant());
    assert.equal((await appelerPont(application, 'etat_serveur_wifi')).statut, 200);
  });

  test('le dossier des données est privé (700) et la base aussi (600)', () => {
    assert.equal(fs.statSync(dossiers.donnees).mode & 0o777, 0o700);
    const bases = fs.readdirSync(dossiers.donnees).filter((nom) => nom.endsWith('.sqlite3'));
    assert.equal(bases.length, 1);
    assert.equal(fs.statSync(path.join(dossiers.donnees, bases[0])).mode & 0o777, 0o600);
  });
});

test('core.wasm : 3 000 niveaux imbriqués donnent un refus, pas une exception de la page', async () => {
  const assets = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..', 'ui', 'dist', 'assets');
  await chargerNoyau(pathToFileURL(path.join(assets, 'core.js')).href, {
    wasmBinary: fs.readFileSync(path.join(assets, 'core.wasm')),
  });
  let imbrique = [];
  for (let i = 0; i < 3000; i += 1) imbrique = [imbrique];
  for (const operation of ['calculer_fiche', 'vue_liste', 'valider_formulaire']) {
    const reponse = appelBrut(operation, imbrique);
    assert.equal(reponse.ok, false);
    assert.match(reponse.erreur, /JSON trop imbriqué/);
  }
  assert.equal(appelBrut('constantes_produit', {}).ok, true);
});
