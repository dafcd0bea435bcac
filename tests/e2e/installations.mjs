// Installations lancées côte à côte par les suites qui font passer un fichier d'un
// appareil à l'autre : chacune a ses dossiers, son application et son Propriétaire.
import assert from 'node:assert/strict';
import { PIN, appelerPont, dossiersTemporaires, lancerApplication } from './outils.mjs';

const BUREAU = { viewport: { width: 1280, height: 860 } };

export async function installer(identifiant, structure = {}) {
  const dossiers = dossiersTemporaires();
  const application = await lancerApplication(dossiers);
  const r = await appelerPont(application, 'creer_proprietaire', { identifiant, pin: PIN, structure });
  assert.equal(r.corps.ok, true, JSON.stringify(r.corps));
  return { dossiers, application };
}

// Résultat d'une commande du pont qui doit réussir.
export async function pont(installation, commande, argumentsCommande = {}) {
  const r = await appelerPont(installation.application, commande, argumentsCommande);
  assert.equal(r.corps.ok, true, `${commande} : ${JSON.stringify(r.corps)}`);
  return r.corps.resultat;
}

// Page de bureau arrivée sur le tableau de bord ; ses erreurs de script vont dans `erreurs`.
export async function ouvrirTableauDeBord(navigateur, installation, erreurs) {
  const page = await (await navigateur.newContext(BUREAU)).newPage();
  page.on('pageerror', (e) => erreurs.push(e.message));
  await page.goto(installation.application.adresse);
  await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
  return page;
}
