// La fenêtre Windows (page du mode navigateur dans Edge en mode application) et
// l'installateur, sous Wine. Edge est remplacé par faux_edge.exe, déclaré sous App Paths ;
// Chromium tient le rôle de la fenêtre.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { lancerNavigateur } from '../e2e/outils.mjs';
import {
  attendreFin, cheminWindows, construction, demarrerNatavia, dossiersTemporaires, executer, installateur,
} from './outils.mjs';

const CLE_EDGE = 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\msedge.exe';
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function attendreFichier(fichier, ms) {
  for (let t = 0; t < ms && !fs.existsSync(fichier); t += 250) await pause(250);
  return fs.existsSync(fichier) ? fs.readFileSync(fichier, 'utf8') : null;
}

// Dossier Linux d'un chemin C:\… du préfixe Wine.
function cheminDuPrefixe(cheminWin) {
  return path.join(process.env.WINEPREFIX, 'drive_c', cheminWin.replace(/^C:\\/i, '').replaceAll('\\', '/'));
}

describe('fenêtre Windows', () => {
  let navigateur;

  before(async () => {
    const r = executer('reg', ['add', CLE_EDGE, '/ve', '/d', cheminWindows(path.join(construction, 'faux_edge.exe')), '/f']);
    assert.equal(r.code, 0, r.erreurs);
    navigateur = await lancerNavigateur();
  });
  after(async () => {
    await navigateur?.close();
    executer('reg', ['delete', CLE_EDGE, '/f']);
  });

  test('Edge reçoit --app et le profil ; un rechargement ne ferme rien, la page fermée arrête le programme', async () => {
    const dossiers = dossiersTemporaires();
    const journalEdge = path.join(dossiers.base, 'edge.txt');
    // Sans --navigateur aucune adresse n'est écrite : c'est Edge qui la reçoit.
    const fenetre = demarrerNatavia(dossiers, [], { NATAVIA_FAUX_EDGE: cheminWindows(journalEdge) });
    try {
      const ligne = await attendreFichier(journalEdge, 90000);
      assert.ok(ligne, `Edge lancé ; ${fenetre.erreurs()}`);
      const app = ligne.match(/"--app=(http:\/\/127\.0\.0\.1:\d+\/#jeton=[0-9a-f]{64}&presence=1)"/);
      assert.ok(app, ligne);
      assert.ok(ligne.includes(`"--user-data-dir=${cheminWindows(path.join(dossiers.donnees, 'fenetre'))}"`), ligne);

      const page = await navigateur.newPage();
      await page.goto(app[1]);
      await page.getByText('Initialisation de l\'appareil maître').waitFor({ timeout: 30000 });
      await page.reload();
      await page.getByText('Initialisation de l\'appareil maître').waitFor({ timeout: 30000 });
      assert.equal(await attendreFin(fenetre, 9000), false, 'en vie après un rechargement, tant que la page bat');

      await page.close();
      assert.equal(await attendreFin(fenetre, 30000), true, 'arrêté quelques secondes après la fermeture de la page');
    } finally {
      fenetre.processus.kill('SIGKILL');
    }
  });
});

describe('installateur', () => {
  test('installe pour l\'utilisateur avec un raccourci ; la désinstallation laisse les données', async () => {
    const local = executer('cmd', ['/c', 'echo %LOCALAPPDATA%']).sortie.trim();
    const appData = executer('cmd', ['/c', 'echo %APPDATA%']).sortie.trim();
    const dossierProgramme = cheminDuPrefixe(`${local}\\Programs\\ORVANE Natavia`);
    const raccourci = cheminDuPrefixe(`${appData}\\Microsoft\\Windows\\Start Menu\\Programs\\ORVANE Natavia.lnk`);
    const donnees = cheminDuPrefixe(`${local}\\ORVANE\\com.orvane.natavia`);

    assert.equal(executer(installateur, ['/S']).code, 0);
    for (const f of ['natavia.exe', 'libgcrypt-20.dll', 'libgpg-error-0.dll', 'desinstaller.exe']) {
      assert.ok(fs.existsSync(path.join(dossierProgramme, f)), `${f} installé`);
    }
    assert.ok(fs.existsSync(raccourci), 'raccourci du menu Démarrer');
    const version = executer(`${local}\\Programs\\ORVANE Natavia\\natavia.exe`, ['--version']);
    assert.match(version.sortie, /^ORVANE Natavia 2\.1\.0/, version.erreurs);

    fs.mkdirSync(donnees, { recursive: true });
    fs.writeFileSync(path.join(donnees, 'temoin.txt'), 'données de la clinique');
    executer(`${local}\\Programs\\ORVANE Natavia\\desinstaller.exe`, ['/S']);
    // Le désinstallateur se recopie ailleurs et travaille en arrière-plan.
    for (let t = 0; t < 30000 && fs.existsSync(path.join(dossierProgramme, 'natavia.exe')); t += 500) await pause(500);
    assert.equal(fs.existsSync(path.join(dossierProgramme, 'natavia.exe')), false, 'programme retiré');
    assert.equal(fs.existsSync(raccourci), false, 'raccourci retiré');
    assert.equal(fs.readFileSync(path.join(donnees, 'temoin.txt'), 'utf8'), 'données de la clinique');
  });
});
