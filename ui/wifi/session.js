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

let etat = { jeton: null, compte: null, enLigne: true, tablesServeur: null, revision: null, file: [] };
let tables = {};
let rappels = { surEtat: () => {}, surFin: () => {}, surConflit: () => {} };
let rejeuEnCours = null;

function recalculer() {
  tables = appel('wifi_tables_affichees', { tables: etat.tablesServeur ?? {}, file: etat.file });
}

// Les écrans de module relisent leurs fiches (voir ui/modules/ecran.js).
export function signalerDonneesChangees() {
  window.dispatchEvent(new CustomEvent('orvane-donnees-changees'));
}

function publier(partiel, donneesChangees = false) {
  etat = { ...etat, ...partiel };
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
  publier({ jeton, compte, enLigne: true, file: lireFile() });
}

function oublier(message) {
  ecrireJeton(null);
  etat = { ...etat, jeton: null, compte: null, tablesServeur: null, revision: null };
  tables = {};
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
  etat = {
    ...etat, jeton, compte: r.compte, enLigne: true, revision: r.revision, tablesServeur: r.tables ?? {}, file: lireFile(),
  };
  recalculer();
  return { compte: r.compte, structure: r.structure };
}

async function envoyer(requete, force = false) {
  const reponse = await envoyerMutationServeur(etat.jeton, requete, force);
  return appel('wifi_issue_changement', { reponse, requete });
}

// Changement d'un écran de module : {type, table, record, base_version} ou {type, table, id}.
// Rend {ok, horsLigne?, conflit?, record?, message?}.
export async function envoyerChangement({ type, table, record, base_version: baseVersion, id }) {
  if (!etat.jeton) return { ok: false, message: 'Session Wi-Fi non active.' };
  const requete = appel('wifi_requete_mutation', {
    type, table, record, id, baseVersion, opUuid: nouvelUuid(), maintenant: Date.now(),
  });
  const issue = await envoyer(requete);
  if (issue.revoque) oublier(issue.message);
  else if (issue.horsLigne) {
    publier({ enLigne: false });
    poserFile(appel('wifi_file_avec_requete', { file: lireFile(), requete }));
  } else if (issue.conflit) rappels.surConflit(issue.conflit);
  else if (issue.ok) {
    publier({ enLigne: true });
    await rafraichirDepuisServeur();
  }
  return issue;
}

// Remet la file dans l'ordre ; s'arrête au premier réseau injoignable, qui garde sa
// requête et les suivantes. Un seul rejeu à la fois : un second appel attend le premier.
export function rejouerFileHorsLigne() {
  if (rejeuEnCours) return rejeuEnCours;
  rejeuEnCours = (async () => {
    const file = lireFile();
    let restantes = [];
    for (let i = 0; i < file.length; i += 1) {
      const issue = await envoyer(file[i]);
      if (issue.revoque) {
        oublier(issue.message);
        return;
      }
      if (issue.horsLigne) {
        restantes = file.slice(i);
        publier({ enLigne: false });
        break;
      }
      if (issue.conflit) rappels.surConflit(issue.conflit);
    }
    // Des changements ajoutés pendant le rejeu restent après ceux qui n'ont pu partir.
    const ajoutees = lireFile().filter((r) => !file.some((f) => f.op_uuid === r.op_uuid));
    poserFile([...restantes, ...ajoutees]);
    if (restantes.length === 0) await rafraichirDepuisServeur();
  })().finally(() => {
    rejeuEnCours = null;
  });
  return rejeuEnCours;
}

// Toutes les 4 s : la file d'abord, sinon l'instantané.
export function synchroniser() {
  return etat.file.length > 0 ? rejouerFileHorsLigne() : rafraichirDepuisServeur();
}

// Conflit tranché : « local » renvoie la fiche avec `force`, « distant » garde celle de
// l'appareil maître ; dans les deux cas la file oublie les opérations de cette fiche.
export async function trancherConflitWifi(conflit, choix) {
  let message = '';
  if (choix === 'local') {
    const local = { ...conflit.local };
    delete local.op_uuid;
    const requete = appel('wifi_requete_mutation', {
      type: 'upsert', table: conflit.table, record: local,
      baseVersion: conflit.distant?.version_enregistrement ?? 1, opUuid: nouvelUuid(), maintenant: Date.now(),
    });
    const issue = await envoyer(requete, true);
    if (issue.horsLigne) {
      poserFile(appel('wifi_file_avec_requete', { file: lireFile(), requete: { ...requete, force: true } }));
      return issue.message;
    }
    if (!issue.ok) message = issue.message ?? '';
  }
  poserFile(appel('wifi_file_sans_fiche', { file: lireFile(), table: conflit.table, id: conflit.id }));
  await rafraichirDepuisServeur();
  return message;
}

export async function pdfWifi(options) {
  if (!etat.jeton) return { ok: false, message: 'Session Wi-Fi non active.' };
  return pdfServeur(etat.jeton, options);
}

export function jetonWifiGarde() {
  return lireJeton() !== null;
}
