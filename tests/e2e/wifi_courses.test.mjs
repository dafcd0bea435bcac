// Courses entre l'appareil principal et les appareils secondaires, vues en clinique : une
// révocation pendant un premier accès pas encore relevé, une invitation créée pendant une
// jonction pas encore relevée, puis un import de paquet, un conflit réglé et une
// sauvegarde restaurée sur l'appareil principal, que le téléphone doit voir en 5 s.
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  apiWifi, appelerPont, capture, preparerSuite,
} from './outils.mjs';
import { BUREAU, ECOUTE, TABLE, TELEPHONE, premiereConnexion } from './outils_wifi.mjs';

const PHRASE = 'phrase des sages-femmes';

const pause = (ms) => new Promise((r) => { setTimeout(r, ms); });

describe('courses entre l\'appareil principal et les téléphones', () => {
  const suite = preparerSuite({
    proprietaire: { identifiant: 'Maman', structure: { nomOrganisme: 'Maternité Espoir' } },
    argumentsApplication: ECOUTE,
  });
  let principal;
  let port;
  const codes = {};

  const pont = async (commande, args = {}) => {
    const r = await appelerPont(suite.application, commande, args);
    assert.equal(r.corps.ok, true, `${commande} : ${JSON.stringify(r.corps)}`);
    return r.corps.resultat;
  };
  const compte = async (identifiant) => (await pont('lire_equipe')).comptes.find((c) => c.identifiant === identifiant);

  // Premier accès par l'API, comme le ferait l'écran de jonction.
  const premierAcces = (identifiant, pin, nouveauPin) => premiereConnexion(port, identifiant, {
    pin, nouveauPin, libelle: 'Téléphone',
  });

  // Le téléphone d'un collaborateur déjà connecté, ouvert sur la liste des naissances.
  async function telephone(jeton) {
    const contexte = await suite.navigateur.newContext(TELEPHONE);
    await contexte.addInitScript((j) => sessionStorage.setItem('orvane-wifi-secondary-token', j), jeton);
    const page = await contexte.newPage();
    page.on('pageerror', (e) => suite.erreurs.push(e.message));
    await page.goto(`http://127.0.0.1:${port}/`);
    await page.locator('[data-test="bandeau-wifi"]').waitFor({ timeout: 20000 });
    await page.locator('.barre-inferieure [data-id="module2"]').click();
    await page.locator('[data-test="entete-liste"]').waitFor();
    return page;
  }

  const ligne = (page, mere) => page.locator('[data-test="liste-compacte"] tr.ligne', { hasText: mere });

  before(async () => {
    for (const [identifiant, role] of [['awa', 'gestionnaire'], ['pat', 'operateur'], ['chris', 'operateur'],
      ['dina', 'gestionnaire']]) {
      const cree = await pont('creer_collaborateur', {
        nomComplet: identifiant, identifiant, motDePasse: 'secret1', pin: '112233', role, telephoneWhatsapp: '',
        base: suite.application.origine,
      });
      codes[identifiant] = cree.invitation.code;
    }
    principal = await suite.ouvrir(BUREAU);
    await principal.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
    await principal.locator('.barre-laterale [data-id="equipe"]').click();
    await principal.getByRole('button', { name: 'Activer le partage Wi-Fi local' }).click();
    const badge = principal.locator('[data-test="etat-wifi"]');
    await badge.filter({ hasText: 'Actif' }).waitFor();
    port = Number((await badge.textContent()).match(/:(\d+)\s*$/)[1]);
  });

  test('une révocation faite pendant un premier accès en attente vaut aussitôt et reste', async () => {
    const awa = await premierAcces('awa', '112233', '445566');
    const telephoneAwa = await telephone(awa.jeton);
    const message = principal.locator('[data-test="message-equipe"]');

    // Pat se connecte pour la première fois ; dans la foulée, la Propriétaire révoque Awa.
    const pat = await premierAcces('pat', '112233', '778899');
    await principal.locator('tr[data-identifiant="awa"]').getByRole('button', { name: 'Révoquer' }).click();
    await message.filter({ hasText: 'Accès de awa révoqué immédiatement.' }).waitFor();
    assert.equal((await apiWifi(port, 'GET', '/api/wifi/snapshot', undefined, awa.jeton)).statut, 401);
    await telephoneAwa.getByRole('heading', { name: 'Rejoindre l\'équipe' }).waitFor({ timeout: 5000 });
    await capture(telephoneAwa, 'wifi-revocation-telephone');

    await pause(5000);
    assert.equal((await compte('awa')).actif, false);
    assert.equal((await compte('pat')).premier_acces, false);
    assert.equal((await apiWifi(port, 'GET', '/api/wifi/snapshot', undefined, awa.jeton)).statut, 401);
    assert.equal((await apiWifi(port, 'GET', '/api/wifi/salt?identifiant=awa')).statut, 403);
    assert.equal((await apiWifi(port, 'GET', '/api/wifi/snapshot', undefined, pat.jeton)).statut, 200);
    const actions = (await pont('lire_journal_recent', { limite: 50 })).map((e) => e.action);
    assert.ok(actions.includes('REVOCATION_COLLAB'));
    assert.ok(!actions.includes('REACTIVATION_COLLAB'), actions.join(','));
    await telephoneAwa.context().close();
  });

  test('une invitation créée pendant une jonction en attente sert aussitôt et reste', async () => {
    const contexteChris = await suite.navigateur.newContext(TELEPHONE);
    const chris = await contexteChris.newPage();
    chris.on('pageerror', (e) => suite.erreurs.push(e.message));
    await chris.goto(`http://127.0.0.1:${port}/rejoindre-equipe?invite=${codes.chris}`);
    await chris.getByRole('button', { name: 'Valider le code d\'invitation' }).click();
    await chris.getByRole('heading', { name: 'Connexion collaborateur' }).waitFor();

    // Dans la foulée, une nouvelle invitation pour Pat, qui l'ouvre sur son téléphone.
    await principal.locator('tr[data-identifiant="pat"]').getByRole('button', { name: 'Inviter (15 min)' }).click();
    await principal.locator('[data-test="message-equipe"]').filter({ hasText: 'Nouvelle invitation 15 minutes' }).waitFor();
    const code = (await principal.locator('[data-test="code-invitation"]').textContent()).trim();
    const contextePat = await suite.navigateur.newContext(TELEPHONE);
    const patPage = await contextePat.newPage();
    patPage.on('pageerror', (e) => suite.erreurs.push(e.message));
    await patPage.goto(`http://127.0.0.1:${port}/rejoindre-equipe?invite=${code}`);
    await patPage.getByRole('button', { name: 'Valider le code d\'invitation' }).click();
    await patPage.locator('[data-test="info-rejoindre"]').filter({ hasText: 'Invitation validée pour pat.' }).waitFor();

    await pause(5000);
    assert.equal((await apiWifi(port, 'POST', '/api/wifi/rejoindre', { code })).statut, 200);
    const invitations = (await pont('lire_equipe')).invitations;
    assert.equal(invitations.find((i) => i.code === code)?.statut, 'reservee');
    assert.equal(invitations.find((i) => i.code === codes.chris)?.statut, 'reservee');
    assert.equal((await principal.locator('[data-test="code-invitation"]').textContent()).trim(), code);
    await contexteChris.close();
    await contextePat.close();
  });

  test('import de paquet, conflit réglé et sauvegarde restaurée : vus du téléphone en 5 s', async () => {
    // La liste compacte du téléphone montre le n° de registre, pas le nom : il porte ici le nom.
    const fiche = (id, mere) => ({
      id, code_naissance: mere, mere_nom: mere, sage_femme: 'Rachel', poids_bebe_g: 3100, score_apgar: 9,
    });
    await pont('enregistrer_fiche', { table: TABLE, fiche: fiche('r-import', 'Mère Importée'), formation: false });
    const conflit = await pont('enregistrer_fiche', { table: TABLE, fiche: fiche('r-conflit', 'Mère Avant'), formation: false });
    const sauvegarde = await pont('exporter_sauvegarde', { phrase: PHRASE, structure: {} });
    const dina = await premierAcces('dina', '112233', '445566');
    const page = await telephone(dina.jeton);
    await ligne(page, 'Mère Importée').waitFor();
    await ligne(page, 'Mère Avant').waitFor();

    // Le paquet supprime une fiche et en propose une autre version : un conflit.
    const paquet = path.join(suite.dossiers.base, 'sync-nva-1.json');
    fs.writeFileSync(paquet, JSON.stringify({
      version_format: 1,
      tables: { [TABLE]: [{ ...conflit, code_naissance: 'Mère Distante', mere_nom: 'Mère Distante', op_uuid: 'ailleurs' }] },
      tombstones: [{ table: TABLE, id: 'r-import', deleted_at: '2026-01-01T00:00:00.000Z', deleted_by: 'ailleurs' }],
    }));
    await principal.locator('[data-test="fichier-paquet"]').setInputFiles(paquet);
    const dialogue = principal.getByRole('dialog', { name: 'Résolution de conflit de synchronisation' });
    await dialogue.getByRole('heading', { name: 'Conflit de synchronisation (1 restant)' }).waitFor();
    await ligne(page, 'Mère Importée').waitFor({ state: 'detached', timeout: 5000 });

    await dialogue.getByRole('button', { name: 'Prendre la version distante' }).click();
    await dialogue.waitFor({ state: 'detached' });
    await ligne(page, 'Mère Distante').waitFor({ timeout: 5000 });
    await capture(page, 'wifi-conflit-regle-telephone');

    await principal.locator('.entete [data-id="parametres"]').click();
    await principal.locator('[data-test="fichier-sauvegarde"]').setInputFiles(sauvegarde.chemin);
    await principal.locator('[data-test="phrase-secrete"]').fill(PHRASE);
    await principal.locator('[data-test="valider-sauvegarde"]:not([disabled])').click();
    await principal.locator('[data-test="confirmer-restauration"]').click();
    await principal.locator('[data-test="message-parametres"]').filter({ hasText: 'Sauvegarde restaurée' }).waitFor();
    await ligne(page, 'Mère Importée').waitFor({ timeout: 5000 });
    await ligne(page, 'Mère Avant').waitFor({ timeout: 5000 });
    assert.equal(await ligne(page, 'Mère Distante').count(), 0);
    await page.context().close();
    assert.deepEqual(suite.erreurs, []);
  });
});
