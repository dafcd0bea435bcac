// Pannes de courant pendant l'échange Wi-Fi : quatre appareils simulés envoient 200
// changements (créations, modifications, suppressions) pendant que l'application est tuée
// (SIGKILL) à des instants tirés au hasard, dix fois ; chaque appareil renvoie ce qui n'a
// pas reçu de réponse, comme sa file hors ligne. À la fin, chaque changement accepté est
// stocké une seule fois, aucune fiche supprimée ne revient, le journal compte une entrée
// par changement au nom de son auteur et sa chaîne est intacte.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import {
  PIN, apiWifi, attendre, dossiersTemporaires, lancerApplication,
} from './outils.mjs';
import { ECOUTE, TABLE, equipeAvecBob, pontReussi as pont } from './outils_wifi.mjs';

const APPAREILS = 4;
const CHANGEMENTS = 200;
const ARRETS = 10;

const pause = (ms) => new Promise((r) => { setTimeout(r, ms); });

// Le plan d'un appareil : des créations, puis des modifications et des suppressions de
// ses propres fiches, tirées au hasard (graine fixe : la même suite à chaque exécution).
function planifier(appareil, nombre, aleatoire) {
  const vivantes = [];
  const plan = [];
  for (let i = 0; i < nombre; i += 1) {
    const tirage = aleatoire();
    let type = 'creation';
    if (vivantes.length > 0 && tirage < 0.4) type = 'modification';
    else if (vivantes.length > 1 && tirage < 0.6) type = 'suppression';
    if (type === 'creation') {
      const id = crypto.randomUUID();
      vivantes.push(id);
      plan.push({ type, id, mere: `Appareil ${appareil} fiche ${i}` });
    } else {
      const k = Math.floor(aleatoire() * vivantes.length);
      const id = vivantes[k];
      if (type === 'suppression') vivantes.splice(k, 1);
      plan.push({ type, id, mere: `Appareil ${appareil} fiche ${i} (modifiée)` });
    }
  }
  return plan;
}

function graine(n) {
  let x = n;
  return () => {
    x = (x * 1103515245 + 12345) % 2147483648;
    return x / 2147483648;
  };
}

describe('arrêts brutaux pendant l\'échange Wi-Fi', () => {
  const dossiers = dossiersTemporaires();
  let application;
  let port;
  let jeton;

  async function relancer() {
    application = await lancerApplication(dossiers, ECOUTE);
    await pont(application, 'deverrouiller', { identifiant: 'Maman', pin: PIN });
    port = (await pont(application, 'demarrer_serveur_wifi', { port: 0, snapshotJson: null })).port;
  }

  before(async () => {
    ({ application, port, jeton } = await equipeAvecBob(dossiers, 'gestionnaire'));
  });

  after(async () => {
    await application?.arreter();
    fs.rmSync(dossiers.base, { recursive: true, force: true });
  });

  test('200 changements, dix arrêts brutaux : chacun stocké une fois, rien ne revient', async () => {
    const aleatoire = graine(20);
    const plans = Array.from({ length: APPAREILS }, (_, a) => planifier(a, CHANGEMENTS / APPAREILS, aleatoire));
    const versions = new Map();  // id → version attendue après les changements acceptés
    const contenus = new Map();  // id → mere_nom du dernier changement accepté
    const supprimees = new Set();
    const conflits = [];
    let acceptes = 0;
    let enPanne = false;
    // Un appareil en échec arrête l'essai : les autres ne renvoient pas sans fin.
    let fini = false;

    async function envoyer(requete) {
      for (;;) {
        if (fini) throw new Error('essai arrêté');
        if (!enPanne) {
          try {
            const r = await apiWifi(port, 'POST', '/api/wifi/mutate', requete, jeton);
            if (r.statut === 409) conflits.push(r.corps);
            assert.equal(r.statut, 200, JSON.stringify(r.corps));
            return;
          } catch (e) {
            if (e instanceof assert.AssertionError) throw e;
            // Processus tué : la requête reste à renvoyer telle quelle, même op_uuid.
          }
        }
        await pause(50);
      }
    }

    const appareil = async (plan) => {
      for (const etape of plan) {
        const version = versions.get(etape.id) ?? 0;
        const requete = etape.type === 'suppression'
          ? { op_uuid: crypto.randomUUID(), type: 'delete', table: TABLE, id: etape.id }
          : {
            op_uuid: crypto.randomUUID(), type: 'upsert', table: TABLE,
            record: { id: etape.id, mere_nom: etape.mere, sage_femme: 'Script', poids_bebe_g: 3000, score_apgar: 9 },
            ...(etape.type === 'modification' ? { base_version: version } : {}),
          };
        await envoyer(requete);
        acceptes += 1;
        if (etape.type === 'suppression') {
          supprimees.add(etape.id);
          versions.delete(etape.id);
          contenus.delete(etape.id);
        } else {
          versions.set(etape.id, version + 1);
          contenus.set(etape.id, etape.mere);
        }
      }
    };

    const envois = Promise.all(plans.map(appareil));
    envois.catch(() => {
      fini = true;
    });
    for (let arret = 0; arret < ARRETS && !fini; arret += 1) {
      const seuil = Math.min(CHANGEMENTS - 1, Math.round(((arret + 1) * CHANGEMENTS) / (ARRETS + 1)));
      await attendre(() => fini || acceptes >= seuil, `${seuil} changements acceptés`, 30000);
      await pause(Math.floor(aleatoire() * 40));
      enPanne = true;
      process.kill(application.pid, 'SIGKILL');
      await attendre(() => !application.vivant(), 'arrêt du processus');
      await relancer();
      enPanne = false;
    }
    await envois;
    assert.equal(acceptes, CHANGEMENTS);
    assert.deepEqual(conflits, []);

    const creations = plans.flat().filter((e) => e.type === 'creation').length;
    const modifications = plans.flat().filter((e) => e.type === 'modification').length;
    const suppressions = plans.flat().filter((e) => e.type === 'suppression').length;
    const journalBob = async () => (await pont(application, 'lire_journal_recent', { limite: 2000 }))
      .filter((e) => e.utilisateur === 'bob');
    await attendre(async () => (await journalBob()).length >= CHANGEMENTS, 'chaque changement journalisé', 30000);

    const fiches = await pont(application, 'lire_table', { table: TABLE });
    assert.equal(fiches.length, new Set(fiches.map((f) => f.id)).size);
    assert.deepEqual(fiches.map((f) => f.id).sort(), [...versions.keys()].sort());
    for (const f of fiches) {
      assert.equal(f.version_enregistrement, versions.get(f.id), f.id);
      assert.equal(f.mere_nom, contenus.get(f.id), f.id);
    }
    const tombstones = new Set((await pont(application, 'lire_tombstones')).map((t) => t.id));
    for (const id of supprimees) assert.ok(tombstones.has(id), id);

    const journal = await journalBob();
    const compter = (action) => journal.filter((e) => e.action === action).length;
    assert.deepEqual(
      [compter('CREATION'), compter('MODIFICATION'), compter('SUPPRESSION_GROUPEE'), journal.length],
      [creations, modifications, suppressions, CHANGEMENTS],
    );
    assert.equal((await pont(application, 'verifier_journal')).intact, true);

    // Le serveur suit le magasin : l'appareil qui relit l'instantané voit la même chose.
    const vues = (await apiWifi(port, 'GET', '/api/wifi/snapshot', undefined, jeton)).corps.tables[TABLE];
    assert.deepEqual(vues.map((f) => [f.id, f.version_enregistrement]).sort(),
      fiches.map((f) => [f.id, f.version_enregistrement]).sort());
  });
});
