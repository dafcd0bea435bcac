// Registre de 10 000, 50 000 et 100 000 consultations tel que la page le voit, dans Chromium :
// sur l'appareil principal (1280 px, vues demandées à l'hôte par le pont) et sur un téléphone
// (390 px, liste tenue par le noyau de la page à partir de l'instantané Wi-Fi). Pour chaque
// taille : ouverture du module (première et seconde fois), frappe dans la recherche, tri
// changé, enregistrement d'une fiche jusqu'à la ligne redessinée, mémoire de la page (tas
// JavaScript et mémoire du noyau), et écritures du brouillon pendant la frappe d'un formulaire. Référence de la même exécution : la table entière reçue
// et lue par la page (lire_table), ce que chaque chargement de la liste coûtait avant.
// Usage : node bench/registre_navigateur.mjs [binaire natavia] [tailles…]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

// Le binaire est lu par les outils des essais à leur chargement : posé avant de les charger.
const [binaireDonne, ...taillesTexte] = process.argv.slice(2);
if (binaireDonne) process.env.NATAVIA_BINAIRE = path.resolve(binaireDonne);
const { PIN, dossiersTemporaires, lancerApplication, lancerNavigateur } = await import('../tests/e2e/outils.mjs');
const { ECOUTE, premiereConnexion, pontReussi } = await import('../tests/e2e/outils_wifi.mjs');
const { importerConsultations } = await import('../tests/e2e/registre_cpn.mjs');
const tailles = taillesTexte.length > 0 ? taillesTexte.map(Number) : [10000, 50000, 100000];
// Tas JavaScript de la page (CDP), et mémoire proportionnelle (Pss) du processus de rendu qui
// l'affiche, noyau WebAssembly compris (la seule page ouverte de ce navigateur), en Mo.
async function memoire(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const tas = await cdp.send('Runtime.getHeapUsage');
  await cdp.detach();
  const processus = execFileSync('ps', ['-eo', 'pid=,ppid=,args='], { encoding: 'utf8' }).trim().split('\n')
    .map((ligne) => ligne.trim().match(/^(\d+)\s+(\d+)\s+(.*)$/)).filter(Boolean)
    .map(([, pid, ppid, args]) => ({ pid: Number(pid), ppid: Number(ppid), args }));
  const descendants = new Set([process.pid]);
  for (let ajoute = true; ajoute;) {
    ajoute = false;
    for (const p of processus) {
      if (descendants.has(p.ppid) && !descendants.has(p.pid)) {
        descendants.add(p.pid);
        ajoute = true;
      }
    }
  }
  let pss = 0;
  for (const p of processus) {
    if (!descendants.has(p.pid) || !p.args.includes('--type=renderer') || p.args.includes('--extension-process')) continue;
    const rollup = fs.readFileSync(`/proc/${p.pid}/smaps_rollup`, 'utf8');
    pss = Math.max(pss, Number(rollup.match(/^Pss:\s+(\d+)/m)[1]) * 1024);
  }
  return { tas: Math.round(tas.usedSize / 1e6), rendu: Math.round(pss / 1e6) };
}

// Durée mesurée dans la page, sans les allers-retours du pilote : un geste (texte saisi dans
// `champ`, clic sur `clic` ou sur le bouton `bouton`), puis l'instant où `cible` montre `texte`
// (exactement si `exact`).
function chrono(page, geste) {
  return page.evaluate(({ champ, valeur, clic, bouton, cible, texte, exact }) => new Promise((resoudre) => {
    const fait = () => {
      const el = document.querySelector(cible);
      if (!el) return false;
      return exact ? el.textContent.trim() === texte : el.textContent.includes(texte);
    };
    const debut = performance.now();
    const observateur = new MutationObserver(() => {
      if (!fait()) return;
      observateur.disconnect();
      resoudre(Math.round(performance.now() - debut));
    });
    observateur.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
    if (champ) {
      const el = document.querySelector(champ);
      el.value = valeur;
      el.dispatchEvent(new Event('input', { bubbles: true }));
    }
    if (clic) document.querySelector(clic).click();
    if (bouton) [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === bouton).click();
  }), { exact: false, ...geste });
}

const LIGNE = '.defilement-liste tr.ligne';
const ENTETE = '[data-test="entete-liste"]';

function ouvrirModule(page, telephone) {
  const barre = telephone ? '.barre-inferieure' : '.barre-laterale';
  return chrono(page, { clic: `${barre} [data-id="module1"]`, cible: LIGNE, texte: '' });
}

// Vers un autre registre, d'où l'on revient au premier.
async function quitterModule(page, telephone) {
  const barre = telephone ? '.barre-inferieure' : '.barre-laterale';
  await chrono(page, { clic: `${barre} [data-id="module2"]`, cible: 'h1', texte: 'Naissances' });
}

// Les gestes d'une secrétaire sur le registre ouvert ; rend les durées en ms.
async function gestes(page, telephone, nombre) {
  const mesures = { accueil: (await memoire(page)).rendu };
  mesures.ouverture = await ouvrirModule(page, telephone);
  await quitterModule(page, telephone);
  mesures.ouvertureSuivante = await ouvrirModule(page, telephone);

  const recherche = 'input[type="search"]';
  mesures.frappe = await chrono(page, {
    champ: recherche, valeur: `Nombreuse ${nombre - 1}`, cible: ENTETE, texte: '1 élément', exact: true,
  });
  await chrono(page, { champ: recherche, valeur: '', cible: ENTETE, texte: `${nombre} éléments` });

  // Le téléphone ne montre pas le nom : son tri change sur la date (descendante, puis montante).
  mesures.tri = telephone
    ? await chrono(page, { clic: 'thead th:nth-child(3)', cible: 'thead', texte: '▲' })
    : await chrono(page, { clic: 'thead th[data-cle="patiente_nom"]', cible: 'thead th[data-cle="patiente_nom"]', texte: '[A-Z]' });

  const premiere = page.locator(LIGNE).first();
  const id = await premiere.getAttribute('data-id');
  if (telephone) {
    await premiere.locator('.col-menu button').click();
    await page.getByRole('button', { name: 'Modifier l\'enregistrement' }).click();
  } else {
    await premiere.getByRole('button', { name: 'Modifier' }).click();
  }
  // Le code est dans les colonnes du bureau comme du téléphone.
  await page.locator('#champ-code_cpn').fill('CON-RELUE-1');
  mesures.enregistrementVisible = await chrono(page, {
    bouton: 'Mettre à jour', cible: `tr.ligne[data-id="${id}"]`, texte: 'CON-RELUE-1',
  });
  return { ...mesures, ...(await memoire(page)) };
}

// Écritures du brouillon (synchronisées sur le disque par l'hôte) pour 200 caractères tapés
// dans un nouveau formulaire à 20 caractères par seconde.
async function ecrituresBrouillon(page) {
  let ecritures = 0;
  const compter = (r) => {
    if (r.url().endsWith('/__hote/ecrire_preference') && r.postDataJSON().cle.startsWith('orvane-draft-')) ecritures += 1;
  };
  await page.getByRole('button', { name: 'Nouvel enregistrement' }).click();
  page.on('request', compter);
  await page.locator('#champ-observations').pressSequentially('Constantes normales, conseils donnés. '.repeat(6).slice(0, 200), { delay: 50 });
  await page.waitForTimeout(1500);
  page.off('request', compter);
  await page.getByRole('button', { name: 'Annuler' }).last().click();
  await page.getByRole('button', { name: 'Abandonner' }).click();
  return ecritures;
}

// Référence : la table entière reçue par la page et lue en objets, comme avant chaque chargement.
async function tableEntiere(page) {
  return page.evaluate(async () => {
    const debut = performance.now();
    const r = await fetch('/__hote/lire_table', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', 'X-Natavia-Jeton': sessionStorage.getItem('natavia-jeton') },
      body: JSON.stringify({ table: 'consultations_prenatales' }),
    });
    const { resultat } = await r.json();
    return { ms: Math.round(performance.now() - debut), fiches: resultat.length };
  });
}

async function connecterTelephone(page, port) {
  await page.goto(`http://127.0.0.1:${port}/rejoindre-equipe`);
  await page.getByRole('tab', { name: 'Connexion directe' }).click();
  await page.locator('#rejoindre-identifiant').fill('bob');
  await page.locator('#rejoindre-mdp').fill('perso-bob');
  await page.locator('#rejoindre-pin').fill('445566');
  await page.getByRole('button', { name: 'Se connecter à l\'équipe' }).click();
  await page.locator('[data-test="bandeau-wifi"]').waitFor({ timeout: 120000 });
  await page.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 120000 });
}

async function mesurer(navigateur, nombre) {
  const dossiers = dossiersTemporaires();
  const application = await lancerApplication(dossiers, ECOUTE);
  try {
    await pontReussi(application, 'creer_proprietaire', { identifiant: 'Maman', pin: PIN, structure: {} });
    await importerConsultations(application, nombre);
    await pontReussi(application, 'creer_collaborateur', {
      nomComplet: 'Bob Kaba', identifiant: 'bob', motDePasse: 'secret1', pin: '112233', role: 'operateur',
      telephoneWhatsapp: '', base: application.origine,
    });
    const { port } = await pontReussi(application, 'demarrer_serveur_wifi', { port: 0, snapshotJson: null });
    await premiereConnexion(port, 'bob', { pin: '112233', nouveauPin: '445566', libelle: 'Mesure' });

    const bureau = await (await navigateur.newContext({ viewport: { width: 1280, height: 860 } })).newPage();
    await bureau.goto(application.adresse);
    await bureau.getByRole('heading', { name: /Tableau de bord/ }).waitFor({ timeout: 60000 });
    const reference = await tableEntiere(bureau);
    const principal = await gestes(bureau, false, nombre);
    principal.ecrituresBrouillon = await ecrituresBrouillon(bureau);
    await bureau.context().close();

    const page = await (await navigateur.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true }))
      .newPage();
    await connecterTelephone(page, port);
    const telephone = await gestes(page, true, nombre);
    await page.context().close();
    return { nombre, reference, principal, telephone };
  } finally {
    await application.arreter();
    fs.rmSync(dossiers.base, { recursive: true, force: true });
  }
}

const navigateur = await lancerNavigateur();
try {
  for (const nombre of tailles) {
    const r = await mesurer(navigateur, nombre);
    const p = r.principal;
    const t = r.telephone;
    console.log(`== ${nombre} fiches`);
    console.log(`référence : table entière reçue et lue par la page ${r.reference.ms} ms`);
    console.log(`principal : ouverture ${p.ouverture} ms (suivante ${p.ouvertureSuivante} ms ; ouverture/référence `
      + `${(p.ouverture / r.reference.ms).toFixed(2)}), frappe ${p.frappe} ms, tri ${p.tri} ms, `
      + `enregistrement visible ${p.enregistrementVisible} ms, tas JavaScript ${p.tas} Mo, processus de rendu ${p.rendu} Mo (${p.accueil} Mo sur le tableau de bord) ; `
      + `brouillon : ${p.ecrituresBrouillon} écritures pour 200 caractères tapés`);
    console.log(`téléphone : ouverture ${t.ouverture} ms (suivante ${t.ouvertureSuivante} ms), frappe ${t.frappe} ms, `
      + `tri ${t.tri} ms, enregistrement visible ${t.enregistrementVisible} ms, tas JavaScript ${t.tas} Mo, processus de rendu ${t.rendu} Mo (${t.accueil} Mo sur le tableau de bord)`);
  }
} finally {
  await navigateur.close();
}
