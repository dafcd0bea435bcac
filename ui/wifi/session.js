// Session d'un appareil secondaire : jeton (le temps de l'onglet), compte, instantané de
// l'appareil maître, file des changements pas encore remis (gardée par le navigateur) et
// état en ligne. La coquille s'y abonne ; les écrans de module y lisent leurs fiches et y
// envoient leurs changements. Un changement (reçu ou mis en file) ne touche que les fiches
// qu'il nomme, et l'événement « orvane-donnees-changees » les nomme à son tour.
import { appel } from '../services/noyau.js';
import {
  deconnecterCollaborateur, envoyerMutationServeur, lireSnapshotServeur, pdfServeur,
} from './client.js';
import { nouvelUuid } from './derivation.js';

const cles = () => appel('wifi_constantes');

function lireFile() {
  try {
    const file = JSON.parse(localStorage.getItem(cles().cleFile) ?? '[]');
    return Array.isArray(file) ? file : [];
  } catch {
    return [];
  }
}

function ecrireFile(file) {
  try {
    localStorage.setItem(cles().cleFile, JSON.stringify(file));
  } catch {
    // Stockage refusé : la file reste en mémoire pour cette page.
  }
}

function lireJeton() {
  try {
    return sessionStorage.getItem(cles().cleJeton);
  } catch {
    return null;
  }
}

function ecrireJeton(jeton) {
  try {
    if (jeton) sessionStorage.setItem(cles().cleJeton, jeton);
    else sessionStorage.removeItem(cles().cleJeton);
  } catch {
    // Sans stockage de session, le jeton ne survit pas au rechargement.
  }
}

let etat = {
  jeton: null, compte: null, enLigne: true, revision: null, file: [], enAttente: 0, autres: '',
};
// Fiches de l'appareil maître (table → Map id → fiche ; null avant le premier instantané), puis
// ce que la file de ce compte y change (table → Map id → fiche, ou null pour une fiche
// supprimée) ; les listes montrées en sont tirées à la demande et gardées jusqu'au prochain
// changement de leur table.
let serveur = null;
let surcouche = new Map();
const montrees = new Map();
// Détail de l'événement : tout a changé (instantané complet, autre session).
const TOUT = null;
let rappels = { surEtat: () => {}, surFin: () => {}, surConflit: () => {} };
// Requêtes refusées en 409 dont le choix attend l'utilisateur : la remise les saute jusqu'au
// choix, au bouton « Synchroniser » ou à la prochaine session.
let enConflit = new Set();
// Remises de la file, l'une après l'autre : l'ordre de la file est celui de l'envoi.
let remises = Promise.resolve();
// Issue des requêtes qu'un appelant attend, par op_uuid (null tant qu'elles ne sont pas parties).
const attendues = new Map();

const identifiant = () => etat.compte?.identifiant ?? '';

// {table: {id: fiche ou null}} du noyau en Map de Map.
function enCartes(parTable) {
  return new Map(Object.entries(parTable ?? {}).map(([table, fiches]) => [table, new Map(Object.entries(fiches))]));
}

// Fiches nommées par table, à signaler : {tables: {<table>: [ids]}}.
function fichesNommees(...cartes) {
  const tables = {};
  for (const carte of cartes) {
    for (const [table, fiches] of carte) tables[table] = [...new Set([...(tables[table] ?? []), ...fiches.keys()])];
  }
  return { tables };
}

// Les écrans de module relisent leurs fiches (voir ui/modules/ecran.js) ; `changements`
// nomme les fiches changées, sinon tout est relu.
export function signalerDonneesChangees(changements = TOUT) {
  window.dispatchEvent(new CustomEvent('orvane-donnees-changees', { detail: changements ?? undefined }));
}

// `changements` : undefined si aucune fiche n'a changé, TOUT, ou les fiches nommées.
function publier(partiel, changements = undefined) {
  etat = { ...etat, ...partiel };
  etat = { ...etat, ...appel('wifi_attente', { file: etat.file, identifiant: identifiant() }) };
  if (changements !== undefined) {
    if (changements === TOUT) montrees.clear();
    else for (const table of Object.keys(changements.tables)) montrees.delete(table);
    signalerDonneesChangees(changements);
  }
  rappels.surEtat(etat);
}

function surcoucheDe(file) {
  return enCartes(appel('wifi_surcouche_file', { file, identifiant: identifiant() }));
}

// La file gardée, relue : sa surcouche refaite, tout redessiné.
function reprendreFile(valeurs) {
  const file = lireFile();
  surcouche = surcoucheDe(file);
  publier({ ...valeurs, file }, TOUT);
}

function poserFile(file) {
  ecrireFile(file);
  const avant = surcouche;
  surcouche = surcoucheDe(file);
  publier({ file }, fichesNommees(avant, surcouche));
}

// Instantané complet : les fiches de chaque table, par id.
function recevoirTables(tables) {
  serveur = new Map(Object.entries(tables ?? {}).map(([table, fiches]) => [
    table, new Map((Array.isArray(fiches) ? fiches : []).map((f) => [f.id, f])),
  ]));
}

// Changements depuis la révision tenue : chaque fiche écrite ou retirée, une à une.
function recevoirChangements(reponse) {
  const changements = enCartes(appel('wifi_changements_recus', { tables: reponse.tables, tombstones: reponse.tombstones }));
  for (const [table, fiches] of changements) {
    if (!serveur.has(table)) serveur.set(table, new Map());
    const tenues = serveur.get(table);
    for (const [id, fiche] of fiches) {
      if (fiche === null) tenues.delete(id);
      else tenues.set(id, fiche);
    }
  }
  return changements;
}

export const sessionWifi = () => etat;

// Fiches montrées d'une table : nouvelles fiches de la file d'abord, puis celles de l'instantané
// telles que la file les laisse.
export function fichesWifi(table) {
  const gardee = montrees.get(table);
  if (gardee) return gardee;
  const tenues = serveur?.get(table) ?? new Map();
  const changees = surcouche.get(table) ?? new Map();
  const liste = [];
  for (const [id, fiche] of changees) if (fiche !== null && !tenues.has(id)) liste.push(fiche);
  for (const [id, fiche] of tenues) {
    const changee = changees.get(id);
    if (changee === undefined) liste.push(fiche);
    else if (changee !== null) liste.push(changee);
  }
  montrees.set(table, liste);
  return liste;
}

// La fiche montrée sous cet id, ou null.
export function ficheWifi(table, id) {
  const changee = surcouche.get(table)?.get(id);
  if (changee !== undefined) return changee;
  return serveur?.get(table)?.get(id) ?? null;
}

// surEtat(etat) à chaque changement, surFin(message) quand la session se termine,
// surConflit(conflit) pour chaque refus 409 à trancher.
export function suivreSessionWifi(nouveaux) {
  rappels = { ...rappels, ...nouveaux };
}

export function ouvrirSessionWifi(jeton, compte) {
  ecrireJeton(jeton);
  enConflit = new Set();
  etat = { ...etat, jeton, compte };
  reprendreFile({ enLigne: true });
}

function oublier(message) {
  ecrireJeton(null);
  etat = { ...etat, jeton: null, compte: null, revision: null };
  serveur = null;
  surcouche = new Map();
  montrees.clear();
  enConflit = new Set();
  rappels.surFin(message);
}

// Fin demandée (bouton, veille) : le serveur révoque le jeton ; la file reste pour la prochaine connexion.
export async function deconnecterSessionWifi(message) {
  const { jeton } = etat;
  oublier(message);
  if (jeton) await deconnecterCollaborateur(jeton);
}

export async function rafraichirDepuisServeur() {
  if (!etat.jeton) return;
  const r = await lireSnapshotServeur(etat.jeton, serveur ? etat.revision : null);
  if (r.revoque) {
    oublier(r.erreur);
    return;
  }
  if (!r.ok) {
    publier({ enLigne: false });
    return;
  }
  if (r.inchange) {
    publier({ enLigne: true });
    return;
  }
  let changements = TOUT;
  if (r.complet || !serveur) recevoirTables(r.tables);
  else changements = fichesNommees(recevoirChangements(r));
  publier({ enLigne: true, revision: r.revision, compte: r.compte ?? etat.compte, structure: r.structure }, changements);
}

// Au démarrage : un jeton gardé par l'onglet est-il encore valable ? Rend {compte, structure} ou {erreur}.
export async function restaurerSessionWifi() {
  const jeton = lireJeton();
  if (!jeton) return {};
  const r = await lireSnapshotServeur(jeton, null);
  if (!r.ok || !r.compte) {
    ecrireJeton(null);
    return { erreur: r.erreur ?? '' };
  }
  etat = { ...etat, jeton, compte: r.compte, enLigne: true, revision: r.revision };
  recevoirTables(r.tables);
  reprendreFile({});
  return { compte: r.compte, structure: r.structure };
}

async function envoyer(requete) {
  const reponse = await envoyerMutationServeur(etat.jeton, requete, false);
  return appel('wifi_issue_changement', { reponse, requete });
}

// Un tour de remise : les requêtes de la session, une à une dans l'ordre de la file, relue
// après chaque envoi (un changement fait pendant l'envoi passe derrière). Rend la cause
// de l'arrêt, 'horsLigne' ou 'fin' (session terminée), ou null quand rien d'autre ne peut partir.
async function tourDeRemise() {
  for (;;) {
    const { jeton } = etat;
    if (!jeton) return 'fin';
    const requete = appel('wifi_prochaine_requete', { file: lireFile(), identifiant: identifiant(), enConflit: [...enConflit] });
    if (!requete) return null;
    const issue = await envoyer(requete);
    // Session fermée pendant l'envoi : la requête reste en file, un second envoi compte pour un.
    if (etat.jeton !== jeton) return 'fin';
    if (attendues.has(requete.op_uuid)) attendues.set(requete.op_uuid, issue);
    if (issue.revoque) {
      oublier(issue.message);
      return 'fin';
    }
    if (issue.horsLigne) {
      publier({ enLigne: false });
      return 'horsLigne';
    }
    if (issue.conflit) {
      enConflit.add(requete.op_uuid);
      rappels.surConflit(issue.conflit);
    } else {
      // Acceptée, déjà reçue ou refusée pour une raison métier : elle quitte la file.
      poserFile(appel('wifi_file_sans_requete', { file: lireFile(), opUuid: requete.op_uuid }));
    }
    if (issue.ok) publier({ enLigne: true });
  }
}

function remettreFile() {
  const tour = remises.then(tourDeRemise);
  remises = tour.catch(() => {});
  return tour;
}

// Remet la file et rend l'issue d'une requête déjà en file : sa réponse si elle est partie,
// sinon pourquoi elle attend.
async function issueDeRemise(requete) {
  attendues.set(requete.op_uuid, null);
  try {
    const arret = await remettreFile();
    if (!arret) await rafraichirDepuisServeur();
    const issue = attendues.get(requete.op_uuid);
    if (issue) return issue;
    const cause = { horsLigne: 'horsLigne', fin: 'revoque' }[arret] ?? 'retenue';
    return appel('wifi_issue_changement', { reponse: { ok: false, [cause]: true }, requete });
  } finally {
    attendues.delete(requete.op_uuid);
  }
}

// Changement d'un écran de module : {type, table, record, base_version} ou {type, table, id}.
// Rend {ok, horsLigne?, retenue?, conflit?, record?, message?, genre?} ; `genre` : celui du refus.
export async function envoyerChangement({ type, table, record, base_version: baseVersion, id }) {
  if (!etat.jeton) return { ok: false, message: 'Session Wi-Fi non active.', genre: 'verrouille' };
  const requete = appel('wifi_requete_mutation', {
    type, table, record, id, baseVersion, opUuid: nouvelUuid(), maintenant: Date.now(),
  });
  // Derrière les changements qui attendent déjà, même quand l'un d'eux est en route.
  poserFile(appel('wifi_file_avec_requete', { file: lireFile(), requete, compte: etat.compte }));
  return issueDeRemise(requete);
}

// Toutes les 4 s : la file de la session, puis l'instantané.
export async function synchroniser() {
  if (!(await remettreFile())) await rafraichirDepuisServeur();
}

// Bouton « Synchroniser » : les changements dont le conflit a été reporté repartent aussi.
export function synchroniserTout() {
  enConflit = new Set();
  return synchroniser();
}

// Conflit tranché : « local » renvoie avec `force` la dernière version locale de la fiche,
// « distant » garde celle de l'appareil maître ; dans les deux cas les opérations de
// cette fiche faites par ce compte quittent la file.
export async function trancherConflitWifi(conflit, choix) {
  const { table, id } = conflit;
  let forcee = null;
  if (choix === 'local') {
    const local = { ...appel('wifi_fiche_locale', { file: lireFile(), table, id, identifiant: identifiant(), defaut: conflit.local }) };
    delete local.op_uuid;
    forcee = {
      ...appel('wifi_requete_mutation', {
        type: 'upsert', table, record: local,
        baseVersion: conflit.distant?.version_enregistrement ?? 1, opUuid: nouvelUuid(), maintenant: Date.now(),
      }),
      force: true,
    };
  }
  poserFile(appel('wifi_file_tranchee', { file: lireFile(), table, id, compte: etat.compte, forcee }));
  if (!forcee) {
    await rafraichirDepuisServeur();
    return '';
  }
  const issue = await issueDeRemise(forcee);
  return issue.ok && !issue.message ? '' : issue.message ?? '';
}

export async function pdfWifi(options) {
  if (!etat.jeton) return { ok: false, message: 'Session Wi-Fi non active.' };
  return pdfServeur(etat.jeton, options);
}

export function jetonWifiGarde() {
  return lireJeton() !== null;
}
