// Échange Wi-Fi entre deux contextes Chromium et une application en boucle locale : un
// collaborateur rejoint avec le lien d'invitation (premier accès), crée une naissance que
// l'appareil principal stocke à son nom ; réseau coupé, le changement attend dans sa file
// puis arrive ; l'application tuée pendant une rafale de 200 mutations ne perd rien.
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import {
  PIN, apiWifi, appelerPont, capture, deriverEmpreinte, lancerApplication, preparerSuite,
} from './outils.mjs';
import {
  BUREAU, ECOUTE, TABLE, TELEPHONE, activerPartage, attendre, connecterParScript, fichesPrincipal, journal,
  ouvrirModification, ouvrirModule2, saisirNaissance,
} from './outils_wifi.mjs';

const connecterBob = (port, libelle) => connecterParScript(port, 'bob', '445566', 'perso-bob', libelle);

describe('échange Wi-Fi avec un appareil secondaire', () => {
  const suite = preparerSuite({
    proprietaire: { identifiant: 'Maman', structure: { nomOrganisme: 'Maternité Espoir' } },
    argumentsApplication: ECOUTE,
  });
  let principal;
  let secondaire;
  let port;
  let code;

  before(async () => {
    principal = await suite.ouvrir(BUREAU);
    await principal.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
    port = await activerPartage(principal);
    await principal.locator('#equipe-nomComplet').fill('Bob Kaba');
    await principal.locator('#equipe-identifiant').fill('bob');
    await principal.locator('#equipe-pin').fill('112233');
    await principal.locator('#equipe-motDePasse').fill('secret1');
    await principal.getByRole('button', { name: 'Créer collaborateur & invitation 15 min' }).click();
    await principal.locator('[data-test="message-equipe"]').filter({ hasText: 'Collaborateur créé' }).waitFor({ timeout: 20000 });
    code = (await principal.locator('[data-test="code-invitation"]').textContent()).trim();
  });

  test('le collaborateur rejoint par le lien, personnalise ses accès et crée une naissance', async () => {
    const contexte = await suite.navigateur.newContext(TELEPHONE);
    secondaire = await contexte.newPage();
    secondaire.on('pageerror', (e) => suite.erreurs.push(e.message));
    await secondaire.goto(`http://127.0.0.1:${port}/rejoindre-equipe?invite=${code}`);
    await secondaire.getByRole('heading', { name: 'Rejoindre l\'équipe' }).waitFor({ timeout: 20000 });
    assert.equal(await secondaire.locator('#rejoindre-code').inputValue(), code);
    await capture(secondaire, 'wifi-rejoindre-telephone');
    await secondaire.getByRole('button', { name: 'Valider le code d\'invitation' }).click();
    await secondaire.getByRole('heading', { name: 'Connexion collaborateur' }).waitFor();
    assert.equal(await secondaire.locator('[data-test="info-rejoindre"]').textContent(), 'Invitation validée pour Bob Kaba. '
      + 'Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.');
    await secondaire.locator('#rejoindre-mdp').fill('secret1');
    await secondaire.locator('#rejoindre-pin').fill('112233');
    await secondaire.locator('#rejoindre-nouveau-mdp').fill('perso-bob');
    await secondaire.locator('#rejoindre-confirmation-mdp').fill('perso-bob');
    await secondaire.locator('#rejoindre-nouveau-pin').fill('112233');
    await secondaire.locator('#rejoindre-confirmation-pin').fill('112233');
    await secondaire.getByRole('button', { name: 'Enregistrer mes accès et ouvrir l\'application' }).click();
    assert.equal(await secondaire.locator('[data-test="erreur-rejoindre"]').textContent(),
      'Choisissez un PIN personnel différent du PIN initial.');
    await secondaire.locator('#rejoindre-nouveau-pin').fill('445566');
    await secondaire.locator('#rejoindre-confirmation-pin').fill('445566');
    await capture(secondaire, 'wifi-premier-acces-telephone');
    await secondaire.getByRole('button', { name: 'Enregistrer mes accès et ouvrir l\'application' }).click();
    const bandeau = secondaire.locator('[data-test="bandeau-wifi"]');
    await bandeau.waitFor({ timeout: 30000 });
    assert.match(await bandeau.textContent(), /^Connecté au Wi-Fi équipe · Bob Kaba \(Opérateur\)/);
    await secondaire.getByText('Wi-Fi synchronisé').waitFor();

    // Le premier accès est revenu sur l'appareil principal : le nouveau PIN ouvre une session.
    await attendre(async () => {
      const sel = (await apiWifi(port, 'GET', '/api/wifi/salt?identifiant=bob')).corps.sel_hex;
      return (await apiWifi(port, 'POST', '/api/wifi/login', { identifiant: 'bob', pin_hash_hex: deriverEmpreinte('445566', sel),
        mot_de_passe_hash_hex: deriverEmpreinte('perso-bob', sel) })).statut === 200;
    }, 'nouveaux accès');

    await ouvrirModule2(secondaire);
    await saisirNaissance(secondaire, 'Mère Wifi Une');
    await secondaire.locator('[data-test="entete-liste"]').filter({ hasText: /^1 élément$/ }).waitFor();
    await capture(secondaire, 'wifi-liste-telephone');

    await ouvrirModule2(principal);
    await principal.locator('[data-test="liste-large"] tr.ligne', { hasText: 'Mère Wifi Une' }).waitFor({ timeout: 5000 });
    const creation = (await journal(suite.application)).find((e) => e.action === 'CREATION');
    assert.equal(creation.utilisateur, 'bob');
    assert.match(creation.cible, /^registre_accouchements:/);
  });

  test('réseau coupé : le changement attend dans la file puis arrive chez l\'appareil principal', async () => {
    await secondaire.context().route('**/api/wifi/**', (route) => route.abort());
    await saisirNaissance(secondaire, 'Mère Hors Ligne');
    await secondaire.locator('[data-test="entete-liste"]').filter({ hasText: /^2 éléments$/ }).waitFor();
    const attente = secondaire.locator('[data-test="attente-wifi"]');
    await attente.waitFor();
    assert.equal(await attente.textContent(), '· 1 modification(s) en attente d\'envoi');
    assert.equal(await secondaire.locator('[data-test="bandeau-wifi"]').getAttribute('data-en-ligne'), 'non');
    await capture(secondaire, 'wifi-hors-ligne-telephone');
    const file = await secondaire.evaluate(() => JSON.parse(localStorage.getItem('orvane-wifi-offline-queue')));
    assert.equal(file.length, 1);
    assert.equal(file[0].record.mere_nom, 'Mère Hors Ligne');

    await secondaire.context().unroute('**/api/wifi/**');
    await attente.waitFor({ state: 'detached', timeout: 15000 });
    await principal.locator('[data-test="liste-large"] tr.ligne', { hasText: 'Mère Hors Ligne' }).waitFor({ timeout: 10000 });
    const fiches = (await fichesPrincipal(suite.application)).filter((f) => f.mere_nom === 'Mère Hors Ligne');
    assert.equal(fiches.length, 1);
  });

  test('la même fiche modifiée des deux côtés : le dialogue de conflit tranche, une fois chaque choix', async () => {
    const jeton = await connecterBob(port, 'Script de contrôle');
    const { id } = (await fichesPrincipal(suite.application)).find((f) => f.mere_nom === 'Mère Wifi Une');
    const ficheServeur = async () => (await apiWifi(port, 'GET', '/api/wifi/snapshot', undefined, jeton)).corps.tables[TABLE]
      .find((f) => f.id === id);
    const fichePrincipal = async () => (await fichesPrincipal(suite.application)).find((f) => f.id === id);
    const dialogue = secondaire.getByRole('dialog', { name: 'Résolution de conflit de synchronisation' });

    // Les deux appareils partent de la même version ; l'appareil principal enregistre le premier.
    async function modifierDesDeuxCotes(sageFemmeBureau, sageFemmeTelephone) {
      const depart = (await fichePrincipal()).version_enregistrement;
      await attendre(async () => (await ficheServeur())?.version_enregistrement === depart, 'même version au départ');
      await ouvrirModification(secondaire, id);
      await secondaire.locator('#champ-sage_femme').fill(sageFemmeTelephone);
      await ouvrirModification(principal, id);
      await principal.locator('#champ-sage_femme').fill(sageFemmeBureau);
      await principal.getByRole('button', { name: 'Mettre à jour' }).click();
      await attendre(async () => (await ficheServeur()).version_enregistrement === depart + 1, 'version du bureau sur le serveur');
      await secondaire.getByRole('button', { name: 'Mettre à jour' }).click();
      await dialogue.getByRole('heading', { name: 'Conflit de synchronisation (1 restant)' }).waitFor();
      return depart;
    }

    const n = await modifierDesDeuxCotes('Sage-femme Bureau', 'Sage-femme Téléphone');
    // Le formulaire, parti d'une version dépassée, laisse place à la liste.
    await secondaire.locator('[data-test="entete-liste"]').waitFor();
    assert.equal(await secondaire.locator('[data-test="message-module"] span').textContent(),
      'Conflit de version détecté (HTTP 409) : choisissez la version à conserver.');
    assert.match(await dialogue.locator('.ligne-conflit').textContent(), /Conflit Wi-Fi \(HTTP 409\)$/);
    assert.deepEqual(await dialogue.locator('tr.differe td').allTextContents(),
      ['Sage-femme', 'Sage-femme Téléphone', 'Sage-femme Bureau']);
    // Les deux côtés partent de la version n : chacun montre la version qu'il a écrite.
    assert.deepEqual((await dialogue.locator('th').allTextContents()).slice(1),
      [`Ma version locale (v${n + 1})`, `Version distante / Maître (v${n + 1})`]);
    await capture(secondaire, 'wifi-conflit-telephone');

    await dialogue.getByRole('button', { name: 'Garder ma version locale' }).click();
    await dialogue.waitFor({ state: 'detached' });
    const gardee = await attendre(async () => {
      const f = await fichePrincipal();
      return f.version_enregistrement === n + 2 && f;
    }, 'version n+2 chez l\'appareil principal');
    assert.equal(gardee.sage_femme, 'Sage-femme Téléphone');
    const entree = (await journal(suite.application)).find((e) => e.cible === `${TABLE}:${id}` && e.details === `version=${n + 2}`);
    assert.deepEqual([entree.action, entree.utilisateur], ['MODIFICATION', 'bob']);

    // L'autre choix : la version de l'appareil maître reste, le changement du téléphone est oublié.
    const m = await modifierDesDeuxCotes('Sage-femme Maître', 'Sage-femme Oubliée');
    await dialogue.getByRole('button', { name: 'Prendre la version distante' }).click();
    await dialogue.waitFor({ state: 'detached' });
    assert.deepEqual(await secondaire.evaluate(() => JSON.parse(localStorage.getItem('orvane-wifi-offline-queue'))), []);
    const serveur = await ficheServeur();
    assert.deepEqual([serveur.version_enregistrement, serveur.sage_femme], [m + 1, 'Sage-femme Maître']);
    const principale = await fichePrincipal();
    assert.deepEqual([principale.version_enregistrement, principale.sage_femme], [m + 1, 'Sage-femme Maître']);
    await apiWifi(port, 'POST', '/api/wifi/logout', undefined, jeton);
  });

  test('l\'application tuée pendant une rafale de 200 mutations ne perd rien', async () => {
    const jeton = await connecterBob(port, 'Script de rafale');
    const avant = (await fichesPrincipal(suite.application)).length;
    const mutations = Array.from({ length: 200 }, (_, i) => ({
      op_uuid: crypto.randomUUID(), type: 'upsert', table: TABLE,
      record: { id: crypto.randomUUID(), mere_nom: `Rafale ${i}`, sage_femme: 'Script', poids_bebe_g: 3000, score_apgar: 9 },
    }));
    const acceptees = new Set();
    const envoyer = async (p, liste) => {
      for (const m of liste) {
        try {
          const r = await apiWifi(p, 'POST', '/api/wifi/mutate', m, jeton);
          if (r.statut === 200) acceptees.add(m.op_uuid);
        } catch {
          // Processus tué : la mutation reste à renvoyer, comme dans la file d'un appareil.
        }
      }
    };
    const rafale = Promise.all([0, 1, 2, 3].map((k) => envoyer(port, mutations.filter((_, i) => i % 4 === k))));
    await attendre(() => acceptees.size >= 60, 'début de la rafale');
    process.kill(suite.application.pid, 'SIGKILL');
    await rafale;
    assert.ok(acceptees.size < 200, `${acceptees.size} acceptées avant l'arrêt`);

    suite.application = await lancerApplication(suite.dossiers, ECOUTE);
    const application = suite.application;
    assert.equal((await appelerPont(application, 'deverrouiller', { identifiant: 'Maman', pin: PIN })).corps.ok, true);
    // Les mutations acceptées avant l'arrêt sont stockées dès le lancement, sans partage actif.
    await attendre(async () => (await fichesPrincipal(application)).length >= avant + acceptees.size, 'reprise de la file');
    const demarrage = await appelerPont(application, 'demarrer_serveur_wifi', { port: 0, snapshotJson: null });
    assert.equal(demarrage.corps.ok, true, JSON.stringify(demarrage.corps));
    await envoyer(demarrage.corps.resultat.port, mutations);
    assert.equal(acceptees.size, 200);
    await attendre(async () => (await fichesPrincipal(application)).length === avant + 200, '200 fiches');
    const fiches = await fichesPrincipal(application);
    const rafaleStockee = fiches.filter((f) => f.mere_nom.startsWith('Rafale '));
    assert.equal(new Set(rafaleStockee.map((f) => f.mere_nom)).size, 200);
    assert.equal(rafaleStockee.length, 200);
    const verification = await appelerPont(application, 'verifier_journal');
    assert.equal(verification.corps.resultat.intact, true, JSON.stringify(verification.corps));
    const creations = (await journal(application, 1000)).filter((e) => e.action === 'CREATION' && e.utilisateur === 'bob');
    assert.equal(creations.length, 202);
    assert.deepEqual(suite.erreurs, []);
  });
});
