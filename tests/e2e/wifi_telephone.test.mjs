// Téléphone d'un collaborateur face à l'appareil principal (deux contextes Chromium) : la file
// hors ligne part dans l'ordre au retour du réseau, « Reporter » garde le changement en conflit,
// un changement reste à son auteur quand un collègue se connecte sur le même téléphone, et la
// formation s'y pratique sans rien envoyer à l'appareil principal.
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  apiWifi, appelerPont, bonnesReponses, capture, preparerSuite,
} from './outils.mjs';
import {
  BUREAU, ECOUTE, TABLE, TELEPHONE, activerPartage, attendre, connecterParScript, creerCollaborateur,
  fichesPrincipal, journal, ouvrirModification, ouvrirModule2, premierAcces, saisirNaissance,
} from './outils_wifi.mjs';

const BOB = { nomComplet: 'Bob Kaba', identifiant: 'bob', pin: '445566', motDePasse: 'perso-bob' };
const CAROLE = { nomComplet: 'Carole Mavoungou', identifiant: 'carole', pin: '778899', motDePasse: 'perso-carole' };
const API = '**/api/wifi/**';

const fileDe = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('orvane-wifi-offline-queue') ?? '[]'));

async function connecterTelephone(page, { identifiant, pin, motDePasse }) {
  await page.getByRole('tab', { name: 'Connexion directe' }).click();
  await page.locator('#rejoindre-identifiant').fill(identifiant);
  await page.locator('#rejoindre-mdp').fill(motDePasse);
  await page.locator('#rejoindre-pin').fill(pin);
  await page.getByRole('button', { name: 'Se connecter à l\'équipe' }).click();
  await page.locator('[data-test="bandeau-wifi"]').waitFor({ timeout: 30000 });
}

async function ouvrirDepuisPlus(page, id) {
  await page.locator('.barre-inferieure [data-id="plus"]').click();
  await page.locator(`.tiroir [data-id="${id}"]`).click();
}

describe('téléphone d\'un collaborateur : file hors ligne et formation', () => {
  const suite = preparerSuite({
    proprietaire: { identifiant: 'Maman', structure: { nomOrganisme: 'Maternité Espoir' } },
    argumentsApplication: ECOUTE,
  });
  let port;
  let telephone;
  let id;
  const dialogue = () => telephone.getByRole('dialog', { name: 'Résolution de conflit de synchronisation' });
  const attente = () => telephone.locator('[data-test="attente-wifi"]');
  const fichePrincipal = async () => (await fichesPrincipal(suite.application)).find((f) => f.id === id);

  // Modifie la fiche sur le téléphone : le formulaire part de la version qu'il montre.
  async function modifierSurTelephone(sageFemme, enregistrer = true) {
    await ouvrirModification(telephone, id);
    await telephone.locator('#champ-sage_femme').fill(sageFemme);
    if (enregistrer) await telephone.getByRole('button', { name: 'Mettre à jour' }).click();
  }

  before(async () => {
    const principal = await suite.ouvrir(BUREAU);
    await principal.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
    port = await activerPartage(principal);
    // Les deux invitations d'abord : chacune est sur le serveur avant le premier accès.
    const codes = [];
    for (const collaborateur of [BOB, CAROLE]) codes.push(await creerCollaborateur(suite.application, collaborateur));
    for (const [i, collaborateur] of [BOB, CAROLE].entries()) await premierAcces(port, codes[i], collaborateur);
    telephone = await (await suite.navigateur.newContext(TELEPHONE)).newPage();
    telephone.on('pageerror', (e) => suite.erreurs.push(e.message));
    // Le chemin de jonction garde la page en appareil secondaire même rechargée hors réseau.
    await telephone.goto(`http://127.0.0.1:${port}/rejoindre-equipe`);
    await connecterTelephone(telephone, BOB);
    await ouvrirModule2(telephone);
    await saisirNaissance(telephone, 'Mère Partagée');
    ({ id } = await attendre(async () => (await fichesPrincipal(suite.application)).find((f) => f.mere_nom === 'Mère Partagée'),
      'fiche partagée chez l\'appareil principal'));
    // Remise acquittée, la fiche revient au téléphone avec l'instantané suivant : les tests
    // coupent ensuite le réseau, elle doit déjà y être.
    await telephone.locator(`[data-test="liste-compacte"] tr.ligne[data-id="${id}"]`).waitFor();
  });

  test('au retour du réseau, un changement fait pendant la remise de la file part derrière elle', async () => {
    const depart = (await fichePrincipal()).version_enregistrement;
    await telephone.context().route(API, (r) => r.abort());
    await modifierSurTelephone('Hors ligne 1');
    await attente().filter({ hasText: '· 1 modification(s) en attente d\'envoi' }).waitFor();
    await modifierSurTelephone('Retour réseau 2', false);

    // Réseau rétabli : la remise de la file part, sa première requête reste en route le temps
    // que le second changement soit enregistré (la dernière route posée passe la première).
    let enRoute = null;
    await telephone.context().route('**/api/wifi/mutate', (r) => {
      if (enRoute) r.continue();
      else enRoute = r;
    });
    await telephone.context().unroute(API);
    await attendre(() => enRoute, 'remise de la file en route', 10000);
    await telephone.getByRole('button', { name: 'Mettre à jour' }).click();
    await telephone.waitForTimeout(1000);
    await enRoute.continue();

    const finale = await attendre(async () => {
      const f = await fichePrincipal();
      return (await fileDe(telephone)).length === 0 && f.version_enregistrement === depart + 2 && f;
    }, 'les deux changements chez l\'appareil principal');
    await telephone.context().unroute('**/api/wifi/mutate');
    assert.equal(finale.sage_femme, 'Retour réseau 2');
    // Chaque changement arrivé à son tour, sous le nom de Bob, sans faux conflit.
    const entrees = (await journal(suite.application)).filter((e) => e.cible === `${TABLE}:${id}`);
    for (const version of [depart + 1, depart + 2]) {
      const entree = entrees.find((e) => e.details === `version=${version}`);
      assert.deepEqual([entree?.action, entree?.utilisateur], ['MODIFICATION', 'bob'], `version ${version}`);
    }
    assert.equal(await dialogue().count(), 0);
  });

  test('« Reporter » garde le changement en conflit dans la file jusqu\'au choix', async () => {
    const depart = (await fichePrincipal()).version_enregistrement;
    await telephone.context().route(API, (r) => r.abort());
    await modifierSurTelephone('Téléphone reporté');
    await attente().filter({ hasText: '· 1 modification(s) en attente d\'envoi' }).waitFor();

    // Pendant la coupure, le bureau modifie la même fiche.
    const bureau = { ...(await fichePrincipal()), sage_femme: 'Bureau pendant la coupure' };
    delete bureau.op_uuid;
    assert.equal((await appelerPont(suite.application, 'enregistrer_fiche', { table: TABLE, fiche: bureau, formation: false }))
      .corps.ok, true);
    const jeton = await connecterParScript(port, CAROLE.identifiant, CAROLE.pin, CAROLE.motDePasse, 'Script de contrôle');
    await attendre(async () => (await apiWifi(port, 'GET', '/api/wifi/snapshot', undefined, jeton)).corps.tables[TABLE]
      .find((f) => f.id === id).version_enregistrement === depart + 1, 'version du bureau sur le serveur');
    await apiWifi(port, 'POST', '/api/wifi/logout', undefined, jeton);

    await telephone.context().unroute(API);
    await dialogue().getByRole('heading', { name: 'Conflit de synchronisation (1 restant)' }).waitFor();
    await dialogue().getByRole('button', { name: 'Reporter' }).click();
    await dialogue().waitFor({ state: 'detached' });
    const file = await fileDe(telephone);
    assert.deepEqual(file.map((r) => r.record?.sage_femme), ['Téléphone reporté']);
    assert.equal(await attente().textContent(), '· 1 modification(s) en attente d\'envoi');
    await capture(telephone, 'wifi-conflit-reporte-telephone');
    // La minuterie ne rouvre pas le dialogue : le changement attend le choix de l'utilisateur.
    await telephone.waitForTimeout(4500);
    assert.equal(await dialogue().count(), 0);
    assert.equal((await fileDe(telephone)).length, 1);

    // « Synchroniser » renvoie le changement : le conflit revient et se tranche.
    await telephone.locator('[data-test="bandeau-wifi"]').getByRole('button', { name: 'Synchroniser' }).click();
    await dialogue().getByRole('button', { name: 'Garder ma version locale' }).click();
    await dialogue().waitFor({ state: 'detached' });
    const gardee = await attendre(async () => {
      const f = await fichePrincipal();
      return f.version_enregistrement === depart + 2 && f;
    }, 'version du téléphone gardée');
    assert.equal(gardee.sage_femme, 'Téléphone reporté');
    assert.deepEqual(await fileDe(telephone), []);
  });

  test('un changement hors ligne reste à son auteur quand un collègue se connecte sur le téléphone', async () => {
    await telephone.context().route(API, (r) => r.abort());
    await saisirNaissance(telephone, 'Mère de Bob hors ligne');
    await attente().filter({ hasText: '· 1 modification(s) en attente d\'envoi' }).waitFor();
    // Rechargée pendant la coupure, la page perd la session de Bob.
    await telephone.reload();
    await telephone.getByRole('heading', { name: 'Rejoindre l\'équipe' }).waitFor({ timeout: 20000 });
    await telephone.context().unroute(API);

    await connecterTelephone(telephone, CAROLE);
    assert.equal(await telephone.locator('[data-test="message"]').textContent(),
      '1 modification(s) de Bob Kaba restent en attente sur cet appareil : elles ne partiront qu\'à sa prochaine connexion.');
    assert.equal(await attente().count(), 0);
    await capture(telephone, 'wifi-file-autre-auteur-telephone');
    await ouvrirModule2(telephone);
    await saisirNaissance(telephone, 'Mère de Carole');
    await attendre(async () => (await fichesPrincipal(suite.application)).some((f) => f.mere_nom === 'Mère de Carole'),
      'fiche de Carole');
    assert.equal(await telephone.getByText('Mère de Bob hors ligne').count(), 0);
    // Une remise périodique au moins est passée : le changement de Bob n'est pas parti.
    await telephone.waitForTimeout(4500);
    assert.equal((await fichesPrincipal(suite.application)).some((f) => f.mere_nom === 'Mère de Bob hors ligne'), false);
    assert.deepEqual((await fileDe(telephone)).map((r) => r.auteur.identifiant), ['bob']);

    await telephone.locator('[data-test="bandeau-wifi"]').getByRole('button', { name: 'Déconnexion' }).click();
    await connecterTelephone(telephone, BOB);
    await attendre(async () => (await fichesPrincipal(suite.application)).some((f) => f.mere_nom === 'Mère de Bob hors ligne'),
      'fiche de Bob remise à sa connexion');
    const creations = (await journal(suite.application)).filter((e) => e.action === 'CREATION');
    const auteurDe = async (mere) => {
      const fiche = (await fichesPrincipal(suite.application)).find((f) => f.mere_nom === mere);
      return creations.find((e) => e.cible === `${TABLE}:${fiche.id}`)?.utilisateur;
    };
    assert.equal(await auteurDe('Mère de Bob hors ligne'), 'bob');
    assert.equal(await auteurDe('Mère de Carole'), 'carole');
    await attendre(async () => (await fileDe(telephone)).length === 0, 'file vide');
  });

  test('formation sur le téléphone : fiche d\'exercice et note gardées par le navigateur, jamais envoyées', async () => {
    const mutations = [];
    telephone.on('request', (r) => {
      if (r.url().includes('/api/wifi/mutate')) mutations.push(r.url());
    });
    await ouvrirDepuisPlus(telephone, 'formation');
    await telephone.getByRole('heading', { name: 'Formation officielle — ORVANE Natavia' }).waitFor();
    assert.match(await telephone.locator('[data-test="progression"]').textContent(), /^Apprenant : Bob Kaba · Progression : 0 module/);
    const carte = telephone.locator('.carte-formation[data-module="module2"]');
    await carte.getByRole('button', { name: 'S\'entraîner en mode formation' }).click();
    await telephone.getByText('Mode formation — Données fictives isolées').waitFor();
    await saisirNaissance(telephone, 'Mère Exercice Téléphone');
    await telephone.locator('[data-test="entete-liste"]').filter({ hasText: /^1 élément$/ }).waitFor();
    const exercice = await telephone.locator('[data-test="liste-compacte"] tr.ligne').getAttribute('data-id');
    await capture(telephone, 'formation-fiche-entrainement-telephone');
    await telephone.getByRole('button', { name: 'Revenir au mode opérationnel' }).click();
    await telephone.locator(`tr.ligne[data-id="${id}"]`).waitFor();
    assert.equal(await telephone.locator(`tr.ligne[data-id="${exercice}"]`).count(), 0);

    await ouvrirDepuisPlus(telephone, 'formation');
    await carte.getByText(/Fiches d'entraînement créées : 1 · Note : À évaluer/).waitFor();
    await carte.getByRole('button', { name: 'Passer l\'évaluation (/20)' }).click();
    const quiz = telephone.locator('[data-test="quiz"]');
    const bonnes = bonnesReponses('module2');
    for (let i = 0; i < 5; i += 1) await quiz.locator('fieldset').nth(i).getByRole('radio').nth(bonnes[i]).check();
    await quiz.getByRole('button', { name: 'Corriger et noter (/20)' }).click();
    await telephone.locator('[data-test="message-formation"]').filter({ hasText: '20/20' }).waitFor();
    assert.equal(await carte.locator('[data-test="badge-formation"]').textContent(), 'Réussi');

    // Rechargée, la page retrouve la note et la fiche d'exercice dans le magasin du navigateur.
    await telephone.reload();
    await telephone.locator('[data-test="bandeau-wifi"]').waitFor({ timeout: 20000 });
    await ouvrirDepuisPlus(telephone, 'formation');
    await carte.getByText(/Fiches d'entraînement créées : 1 · Note : 20\/20/).waitFor();
    await capture(telephone, 'formation-telephone');

    assert.deepEqual(mutations, []);
    assert.equal((await fichesPrincipal(suite.application)).some((f) => f.id === exercice || f.mere_nom === 'Mère Exercice Téléphone'),
      false);
    assert.equal((await journal(suite.application)).some((e) => e.cible.includes(exercice)), false);
    assert.deepEqual((await appelerPont(suite.application, 'lire_table', { table: 'formation' })).corps.resultat, []);
    assert.deepEqual(suite.erreurs, []);
  });
});
