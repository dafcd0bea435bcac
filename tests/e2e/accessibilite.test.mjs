// Audit d'accessibilité (axe-core, règles WCAG 2.1 A et AA) de chaque écran principal, sur
// bureau (1280 px) et téléphone (390 px) : toute violation d'impact « serious » ou
// « critical » fait échouer, avec l'écran, la règle et les éléments en cause.
import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import { appelerPont, capture, preparerSuite } from './outils.mjs';
import { ECOUTE, activerPartage } from './outils_wifi.mjs';

const SOURCE_AXE = fs.readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const REGLES = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
const GRAVES = ['serious', 'critical'];

const DISPOSITIONS = [
  { nom: 'bureau', options: { viewport: { width: 1280, height: 860 } } },
  { nom: 'telephone', options: { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true } },
];

// Les violations graves de la page telle qu'elle est affichée, une ligne chacune.
async function auditer(page, ecran) {
  // La politique de la page admet les scripts en ligne : axe-core y entre tel quel, et y
  // reste d'un écran à l'autre (un rechargement le perd).
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ content: SOURCE_AXE });
  const violations = await page.evaluate(async (regles) => {
    const r = await window.axe.run(document, { runOnly: { type: 'tag', values: regles }, resultTypes: ['violations'] });
    return r.violations.map((v) => ({
      id: v.id, impact: v.impact, aide: v.help, elements: v.nodes.map((n) => n.target.join(' ')),
    }));
  }, REGLES);
  return violations.filter((v) => GRAVES.includes(v.impact))
    .map((v) => `${ecran} : ${v.id} (${v.impact}) ${v.aide} — ${v.elements.join(', ')}`);
}

// Une entrée de navigation du cadre : barre latérale ou en-tête sur bureau ; tiroir des
// modules (menu de l'en-tête, présent sur tous les écrans) sur téléphone.
async function naviguer(page, telephone, id) {
  if (telephone) {
    await page.locator('.entete [data-id="modules"]').click();
    await page.locator(`.tiroir [data-id="${id}"]`).click();
  } else {
    await page.locator(`.barre-laterale [data-id="${id}"], .entete [data-id="${id}"]`).first().click();
  }
}

// Chaque étape mène à un écran depuis le précédent et rend son nom ; l'audit suit.
function etapes(telephone) {
  const modules = ['module1', 'module2', 'module3', 'module4', 'module5'].map((id) => async (page) => {
    await naviguer(page, telephone, id);
    await page.locator('[data-test="entete-liste"]').waitFor();
    return `liste ${id}`;
  });
  return [
    async (page) => {
      await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
      return 'accueil';
    },
    async (page) => {
      await page.getByRole('button', { name: 'Rapport PDF / Imprimer la synthèse' }).click();
      await page.locator('[data-test="visualiseur"]').waitFor();
      return 'visualiseur de document';
    },
    async (page) => {
      await page.keyboard.press('Escape');
      await page.locator('[data-test="visualiseur"]').waitFor({ state: 'detached' });
      if (!telephone) return null;
      await page.locator('.barre-inferieure [data-id="plus"]').click();
      await page.locator('.tiroir').waitFor();
      return 'tiroir Plus';
    },
    async (page) => {
      if (!telephone) return null;
      await page.locator('.tiroir [data-id="fermer"]').click();
      await page.locator('.entete [data-id="modules"]').click();
      await page.locator('.tiroir').waitFor();
      return 'tiroir des modules';
    },
    async (page) => {
      if (telephone) await page.locator('.tiroir [data-id="fermer"]').click();
      return null;
    },
    ...modules,
    async (page) => {
      await page.getByRole('button', { name: 'Nouvel enregistrement' }).click();
      await page.getByRole('heading', { name: /^Enregistrer — / }).waitFor();
      return 'formulaire module5';
    },
    async (page) => {
      await page.getByRole('button', { name: 'Annuler' }).last().click();
      const ligne = page.locator('tr.ligne').first();
      if (telephone) {
        await ligne.getByRole('button', { name: /Actions pour/ }).click();
        await page.getByRole('button', { name: 'Ouvrir la fiche détaillée' }).click();
      } else {
        await ligne.getByRole('button', { name: 'Ouvrir' }).click();
      }
      await page.locator('[data-test="fiche"]').waitFor();
      return 'fiche détaillée module5';
    },
    async (page) => {
      await page.locator('.barre-module').getByRole('button', { name: telephone ? 'Retour' : 'Fermer' }).click();
      await page.locator('[data-test="entete-liste"]').waitFor();
      return null;
    },
    // Chaque écran attendu jusqu'à ce qu'il ait lu ce qu'il montre.
    ...[['equipe', '[data-test="carte-collaborateurs"]'], ['parametres', '.ecran-parametres'],
      ['journal', '[data-test="ligne-journal"]'], ['formation', '.ecran-formation'],
      ['aide', '.ecran-aide'], ['mises_a_jour', '.ecran-maj'],
      ['apropos', '.ecran-apropos']].map(([ecran, contenu]) => async (page) => {
      await naviguer(page, telephone, ecran);
      await page.locator(`main.contenu[data-ecran="${ecran}"] ${contenu}`).first().waitFor();
      return ecran;
    }),
  ];
}

describe('accessibilité des écrans principaux', () => {
  const suite = preparerSuite({ proprietaire: { identifiant: 'Awa' }, argumentsApplication: ECOUTE });
  before(async () => {
    assert.equal((await appelerPont(suite.application, 'generer_exemples')).corps.ok, true);
  });

  for (const { nom, options } of DISPOSITIONS) {
    test(`aucune violation grave des règles WCAG 2.1 A/AA sur ${nom}`, async () => {
      const page = await suite.ouvrir(options);
      const fautes = [];
      for (const etape of etapes(nom === 'telephone')) {
        const ecran = await etape(page);
        if (ecran) fautes.push(...await auditer(page, `${nom} / ${ecran}`));
      }
      assert.deepEqual(fautes, []);
      assert.deepEqual(suite.erreurs, []);
      await page.context().close();
    });
  }

  test('partage Wi-Fi actif, invitation affichée et page de jonction du téléphone', async () => {
    const principal = await suite.ouvrir(DISPOSITIONS[0].options);
    await principal.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
    const port = await activerPartage(principal);
    const formulaire = principal.locator('.formulaire-equipe');
    await formulaire.locator('#equipe-nomComplet').fill('Bob Kaba');
    await formulaire.locator('#equipe-identifiant').fill('bob');
    await formulaire.locator('#equipe-pin').fill('445566');
    await formulaire.locator('#equipe-motDePasse').fill('initial1');
    await formulaire.getByRole('button', { name: /Créer collaborateur/ }).click();
    await principal.locator('[data-test="invitation"]').waitFor();
    const fautes = await auditer(principal, 'bureau / équipe, partage actif et invitation');
    await capture(principal, 'accessibilite-equipe-partage-bureau');

    for (const { nom, options } of DISPOSITIONS) {
      const telephone = await (await suite.navigateur.newContext(options)).newPage();
      await telephone.goto(`http://127.0.0.1:${port}/rejoindre-equipe`);
      await telephone.locator('#rejoindre-identifiant, [role="tab"]').first().waitFor({ timeout: 20000 });
      fautes.push(...await auditer(telephone, `${nom} / rejoindre l'équipe`));
      await telephone.context().close();
    }
    assert.deepEqual(fautes, []);
    await principal.context().close();
  });

  // En dernier : la session verrouillée l'est pour toutes les pages.
  test('écran de verrouillage', async () => {
    const fautes = [];
    for (const { nom, options } of DISPOSITIONS) {
      const page = await suite.ouvrir(options);
      if (nom === 'bureau') {
        await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 20000 });
        await page.locator('.entete [data-id="verrou"]').click();
      }
      await page.locator('.carte-verrouillage').waitFor({ timeout: 20000 });
      fautes.push(...await auditer(page, `${nom} / verrouillage`));
      await page.context().close();
    }
    assert.deepEqual(fautes, []);
  });
});

describe('accessibilité de l\'initialisation de l\'appareil maître', () => {
  const suite = preparerSuite();

  for (const { nom, options } of DISPOSITIONS) {
    test(`ses deux étapes sur ${nom}`, async () => {
      const page = await suite.ouvrir(options);
      await page.locator('.carte-installation #inst-identifiant').waitFor({ timeout: 20000 });
      const fautes = await auditer(page, `${nom} / initialisation, étape 1`);
      await page.getByRole('button', { name: 'Configurer ma structure' }).click();
      await page.locator('#inst-nom').waitFor();
      fautes.push(...await auditer(page, `${nom} / initialisation, étape 2`));
      // L'étape est gardée dans le brouillon : la page suivante repart de la première.
      await page.getByRole('button', { name: 'Précédent' }).click();
      await page.locator('#inst-identifiant').waitFor();
      assert.deepEqual(fautes, []);
      await page.context().close();
    });
  }
});
