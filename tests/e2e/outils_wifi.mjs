// Outils des tests du partage Wi-Fi : appareil principal en mode navigateur, téléphones en
// contextes Chromium, sessions ouvertes par script comme un appareil de plus.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import { PIN, apiWifi, appelerPont, attendre, deriverEmpreinte, lancerApplication } from './outils.mjs';

export { attendre };

export const BUREAU = { viewport: { width: 1280, height: 900 } };
export const TELEPHONE = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };
export const ECOUTE = ['--ecoute-wifi', '127.0.0.1'];
export const TABLE = 'registre_accouchements';

export async function fichesPrincipal(application) {
  const r = await appelerPont(application, 'lire_table', { table: TABLE });
  assert.equal(r.corps.ok, true, JSON.stringify(r.corps));
  return r.corps.resultat;
}

export async function journal(application, limite = 200) {
  return (await appelerPont(application, 'lire_journal_recent', { limite })).corps.resultat;
}

// Session ouverte par un script, comme un appareil de plus : rend son jeton.
export async function connecterParScript(port, identifiant, pin, motDePasse, libelle) {
  const sel = (await apiWifi(port, 'GET', `/api/wifi/salt?identifiant=${identifiant}`)).corps.sel_hex;
  const connexion = await apiWifi(port, 'POST', '/api/wifi/login', {
    identifiant, pin_hash_hex: deriverEmpreinte(pin, sel), mot_de_passe_hash_hex: deriverEmpreinte(motDePasse, sel),
    device_label: libelle,
  });
  assert.equal(connexion.statut, 200, JSON.stringify(connexion.corps));
  return connexion.corps.token;
}

// Partage Wi-Fi activé depuis l'écran Équipe de l'appareil principal : rend son port.
export async function activerPartage(principal) {
  await principal.locator('.barre-laterale [data-id="equipe"]').click();
  await principal.getByRole('button', { name: 'Activer le partage Wi-Fi local' }).click();
  const badge = principal.locator('[data-test="etat-wifi"]');
  await badge.filter({ hasText: 'Actif' }).waitFor();
  return Number((await badge.textContent()).match(/:(\d+)\s*$/)[1]);
}

// Collaborateur créé par le pont : rend le code de son invitation.
export async function creerCollaborateur(application, { nomComplet, identifiant }) {
  const creation = await appelerPont(application, 'creer_collaborateur', {
    nomComplet, identifiant, motDePasse: 'initial1', pin: '909090', role: 'operateur', telephoneWhatsapp: '', base: '',
  });
  assert.equal(creation.corps.ok, true, JSON.stringify(creation.corps));
  return creation.corps.resultat.invitation.code;
}

// Premier accès fait par script avec les accès personnels `pin` et `motDePasse` : le
// collaborateur se connecte ensuite par « Connexion directe ».
export async function premierAcces(port, code, { identifiant, pin, motDePasse }) {
  // L'invitation rejoint le serveur Wi-Fi au cycle suivant de l'appareil principal.
  const jonction = await attendre(async () => {
    const r = await apiWifi(port, 'POST', '/api/wifi/rejoindre', { code, device_label: 'Script' });
    return r.statut === 200 && r;
  }, `invitation de ${identifiant} sur le serveur`);
  const sel = jonction.corps.sel_hex;
  const nouveauSel = '00112233445566778899aabbccddeeff';
  const premier = await apiWifi(port, 'POST', '/api/wifi/login', {
    identifiant, code_invite: code, device_label: 'Script',
    pin_hash_hex: deriverEmpreinte('909090', sel), mot_de_passe_hash_hex: deriverEmpreinte('initial1', sel),
    nouveau_sel_hex: nouveauSel, nouveau_pin_hash_hex: deriverEmpreinte(pin, nouveauSel),
    nouveau_mdp_hash_hex: deriverEmpreinte(motDePasse, nouveauSel),
  });
  assert.equal(premier.statut, 200, JSON.stringify(premier.corps));
  await apiWifi(port, 'POST', '/api/wifi/logout', undefined, premier.corps.token);
}

export async function ouvrirModule2(page) {
  const telephone = page.viewportSize().width < 600;
  if (telephone) await page.locator('.barre-inferieure [data-id="module2"]').click();
  else await page.locator('.barre-laterale [data-id="module2"]').click();
  await page.locator('[data-test="entete-liste"]').waitFor();
}

export async function saisirNaissance(page, mere) {
  await page.getByRole('button', { name: 'Nouvel enregistrement' }).click();
  await page.locator('#champ-mere_nom').fill(mere);
  await page.locator('#champ-sage_femme').fill('Bouanga Rachel');
  await page.locator('#champ-poids_bebe_g').fill('3100');
  await page.locator('#champ-score_apgar').fill('9');
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
}

// Formulaire de modification de la fiche `id` ouvert, sur téléphone ou sur bureau.
export async function ouvrirModification(page, id) {
  if (page.viewportSize().width < 600) {
    await page.locator(`[data-test="liste-compacte"] tr.ligne[data-id="${id}"] .col-menu button`).click();
    await page.getByRole('button', { name: 'Modifier l\'enregistrement' }).click();
  } else {
    await page.locator(`[data-test="liste-large"] tr.ligne[data-id="${id}"]`).getByRole('button', { name: 'Modifier' }).click();
  }
  await page.locator('#champ-sage_femme').waitFor();
}

// Première connexion par l'API d'un collaborateur créé avec le mot de passe « secret1 » :
// nouveaux sel, PIN et mot de passe « perso-<identifiant> ». Rend le jeton et le nouveau sel.
export async function premiereConnexion(port, identifiant, { pin, nouveauPin, libelle }) {
  const sel = (await apiWifi(port, 'GET', `/api/wifi/salt?identifiant=${identifiant}`)).corps.sel_hex;
  const nouveauSel = crypto.randomBytes(16).toString('hex');
  const r = await apiWifi(port, 'POST', '/api/wifi/login', {
    identifiant, pin_hash_hex: deriverEmpreinte(pin, sel), mot_de_passe_hash_hex: deriverEmpreinte('secret1', sel),
    nouveau_sel_hex: nouveauSel, nouveau_pin_hash_hex: deriverEmpreinte(nouveauPin, nouveauSel),
    nouveau_mdp_hash_hex: deriverEmpreinte(`perso-${identifiant}`, nouveauSel), device_label: libelle,
  });
  assert.equal(r.statut, 200, JSON.stringify(r.corps));
  return { jeton: r.corps.token, sel: nouveauSel };
}

// Résultat d'une commande du pont qui doit réussir.
export async function pontReussi(application, commande, argumentsCommande = {}) {
  const r = await appelerPont(application, commande, argumentsCommande);
  assert.equal(r.corps.ok, true, `${commande} : ${JSON.stringify(r.corps)}`);
  return r.corps.resultat;
}

// Appareil principal neuf, partage actif, et le collaborateur « bob » (rôle donné) passé
// par sa première connexion comme un appareil de plus.
export async function equipeAvecBob(dossiers, role) {
  const application = await lancerApplication(dossiers, ECOUTE);
  await pontReussi(application, 'creer_proprietaire', { identifiant: 'Maman', pin: PIN, structure: {} });
  await pontReussi(application, 'creer_collaborateur', {
    nomComplet: 'Bob Kaba', identifiant: 'bob', motDePasse: 'secret1', pin: '112233', role,
    telephoneWhatsapp: '', base: application.origine,
  });
  const { port } = await pontReussi(application, 'demarrer_serveur_wifi', { port: 0, snapshotJson: null });
  const { jeton } = await premiereConnexion(port, 'bob', { pin: '112233', nouveauPin: '445566', libelle: 'Script' });
  return { application, port, jeton };
}
