// Session d'un appareil secondaire : jeton (le temps de l'onglet), compte, instantané de
// l'appareil maître, file des changements pas encore remis (gardée par le navigateur) et
// état en ligne. La coquille s'y abonne ; les écrans de module y lisent leurs fiches et y
// envoient leurs changements.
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
  jeton: null, compte: null, enLigne: true, tablesServeur: null, revision: null, file: [], enAttente: 0, autres: '',
};
let tables = {};
let rappels = { surEtat: () => {}, surFin: () => {}, surConflit: () => {} };
// Requêtes refusées en 409 dont le choix attend l'utilisateur : la remise les saute jusqu'au
// choix, au bouton « Synchroniser » ou à la prochaine session.
let enConflit = new Set();
// Remises de la file, l'une après l'autre : l'ordre de la file est celui de l'envoi.
let remises = Promise.resolve();
// Issue des requêtes qu'un appelant attend, par op_uuid (null tant qu'elles ne sont pas parties).
const attendues = new Map();

const identifiant = () => etat.compte?.identifiant ?? '';

function recalculer() {
  tables = appel('wifi_tables_affichees', { tables: etat.tablesServeur ?? {}, file: etat.file, identifiant: identifiant() });
}

// Les écrans de module relisent leurs fiches (voir ui/modules/ecran.js).
export function signalerDonneesChangees() {
  window.dispatchEvent(new CustomEvent('orvane-donnees-changees'));
}

function publier(partiel, donneesChangees = false) {
  etat = { ...etat, ...partiel };
  etat = { ...etat, ...appel('wifi_attente', { file: etat.file, identifiant: identifiant() }) };
  if (donneesChangees) {
    recalculer();
    signalerDonneesChangees();
  }
  rappels.surEtat(etat);
}

function poserFile(file) {
  ecrireFile(file);
  publier({ file }, true);
}

export const sessionWifi = () => etat;
export const tablesWifi = () => tables;
export const fichesWifi = (table) => tables[table] ?? [];

// surEtat(etat) à chaque changement, surFin(message) quand la session se termine,
// surConflit(conflit) pour chaque refus 409 à trancher.
export function suivreSessionWifi(nouveaux) {
  rappels = { ...rappels, ...nouveaux };
}

export function ouvrirSessionWifi(jeton, compte) {
  ecrireJeton(jeton);
  enConflit = new Set();
  publier({ jeton, compte, enLigne: true, file: lireFile() });
}

function oublier(message) {
  ecrireJeton(null);
  etat = { ...etat, jeton: null, compte: null, tablesServeur: null, revision: null };
  tables = {};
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
  const r = await lireSnapshotServeur(etat.jeton, etat.tablesServeur ? etat.revision : null);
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
  publier({
    enLigne: true, revision: r.revision, tablesServeur: appel('wifi_tables_recues', { tables: etat.tablesServeur, reponse: r }),
    compte: r.compte ?? etat.compte, structure: r.structure,
  }, true);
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
  etat = { ...etat, jeton, compte: r.compte, enLigne: true, revision: r.revision, tablesServeur: r.tables ?? {} };
  publier({ file: lireFile() }, true);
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
