// Les données d'un écran de module sur le téléphone (ui/modules/donnees.js), chargées sous
// node avec le vrai noyau face à l'application en boucle locale : un refus de l'appareil
// maître arrive en EchecAppel du genre que dit sa réponse, pas toujours en refus de rôle.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { dossiersTemporaires } from './outils.mjs';
import { TABLE, equipeAvecBob } from './outils_wifi.mjs';

const racine = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..');
const assets = path.join(racine, 'ui', 'dist', 'assets');

// Stockage du navigateur tenu en mémoire.
function stockage() {
  const valeurs = new Map();
  return {
    getItem: (cle) => valeurs.get(cle) ?? null,
    setItem: (cle, valeur) => { valeurs.set(cle, String(valeur)); },
    removeItem: (cle) => { valeurs.delete(cle); },
    key: (i) => [...valeurs.keys()][i] ?? null,
    get length() { return valeurs.size; },
  };
}

describe('refus de l\'appareil maître sur le téléphone', () => {
  const dossiers = dossiersTemporaires();
  let application;
  let donnees;

  before(async () => {
    const equipe = await equipeAvecBob(dossiers, 'operateur');
    ({ application } = equipe);
    const { port, jeton } = equipe;

    // Une page chargée depuis le serveur Wi-Fi : sans jeton de l'hôte, jeton de session gardé par l'onglet.
    globalThis.window = { location: { hash: '', pathname: '/', search: '' }, dispatchEvent: () => true };
    // CustomEvent n'est global qu'à partir de Node 19 ; Debian 12 livre Node 18.
    globalThis.CustomEvent ??= class extends Event {};
    globalThis.localStorage = stockage();
    globalThis.sessionStorage = stockage();
    const fetchNode = globalThis.fetch;
    globalThis.fetch = (chemin, options) => fetchNode(new URL(chemin, `http://127.0.0.1:${port}`), options);
    const noyau = await import('../../ui/services/noyau.js');
    await noyau.chargerNoyau(pathToFileURL(path.join(assets, 'core.js')).href, {
      wasmBinary: fs.readFileSync(path.join(assets, 'core.wasm')),
    });
    sessionStorage.setItem(noyau.appel('wifi_constantes').cleJeton, jeton);
    const session = await import('../../ui/wifi/session.js');
    assert.equal((await session.restaurerSessionWifi()).compte?.identifiant, 'bob');
    donnees = await import('../../ui/modules/donnees.js');
  });

  after(async () => {
    await application?.arreter();
    fs.rmSync(dossiers.base, { recursive: true, force: true });
  });

  test('table inconnue, rôle, conflit : chacun son genre', async () => {
    const { fiche } = await donnees.enregistrerFiche(TABLE, { mere_nom: 'Mère Refus', sage_femme: 'A' }, false);
    const depart = fiche.version_enregistrement;
    // Une modification porte une opération neuve, comme celle du formulaire.
    const modifiee = (sageFemme) => {
      const copie = { ...fiche, sage_femme: sageFemme };
      delete copie.op_uuid;
      return copie;
    };
    await donnees.enregistrerFiche(TABLE, modifiee('B'), false, depart);
    const cas = [
      {
        refus: () => donnees.enregistrerFiche('table_inconnue', { mere_nom: 'X' }, false),
        genre: 'argument_invalide',
        message: 'Table de module inconnue : « table_inconnue ».',
      },
      {
        refus: () => donnees.supprimerFiches(TABLE, [fiche.id]),
        genre: 'refus_role',
        message: 'Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.',
      },
      {
        refus: () => donnees.enregistrerFiche(TABLE, modifiee('C'), false, depart),
        genre: 'conflit',
        message: 'Conflit de version détecté (HTTP 409) : choisissez la version à conserver.',
      },
    ];
    for (const { refus, genre, message } of cas) {
      await assert.rejects(refus, (echec) => {
        assert.deepEqual([echec.name, echec.genre, echec.message], ['EchecAppel', genre, message]);
        return true;
      });
    }
  });
});
