// Appels de l'API Wi-Fi de l'appareil principal, sur l'origine de la page. Chaque
// réponse est lue par le noyau (statut et corps) ; un réseau injoignable vaut le statut 0.
import { appel } from '../services/noyau.js';

// Un changement sans réponse passé ce délai est tenu pour hors ligne : la file, qui part dans
// l'ordre, n'attend pas indéfiniment une connexion perdue (un renvoi compte pour un).
const DELAI_MUTATION_MS = 20000;

async function echanger(chemin, { methode = 'GET', jeton = '', corps, delaiMs = 0 } = {}) {
  const abandon = new AbortController();
  const minuterie = delaiMs > 0 ? setTimeout(() => abandon.abort(), delaiMs) : null;
  try {
    const reponse = await fetch(chemin, {
      method: methode,
      signal: abandon.signal,
      cache: 'no-store',
      headers: {
        Accept: 'application/json',
        ...(corps !== undefined ? { 'Content-Type': 'application/json' } : {}),
        ...(jeton ? { Authorization: `Bearer ${jeton}` } : {}),
      },
      body: corps !== undefined ? JSON.stringify(corps) : undefined,
    });
    let json = null;
    if (reponse.status !== 304) {
      try {
        json = await reponse.json();
      } catch {
        json = null;
      }
    }
    return { statut: reponse.status, corps: json };
  } catch {
    return { statut: 0, corps: null };
  } finally {
    clearTimeout(minuterie);
  }
}

// Réponse JSON telle quelle, ou null quand l'appareil maître ne répond pas.
async function corpsOuNull(chemin, options) {
  const r = await echanger(chemin, options);
  return r.statut === 0 ? null : r.corps ?? {};
}

export function rejoindreParCode(code, libelleAppareil) {
  return corpsOuNull('/api/wifi/rejoindre', { methode: 'POST', corps: { code: code.trim(), device_label: libelleAppareil } });
}

export function lireSelCollaborateur(identifiant) {
  return corpsOuNull(`/api/wifi/salt?identifiant=${encodeURIComponent(identifiant.trim().toLowerCase())}`);
}

export function connecterCollaborateur(requete) {
  return corpsOuNull('/api/wifi/login', { methode: 'POST', corps: requete });
}

// Avec la révision connue, le serveur ne rend que les changements depuis (un 304 s'il n'y
// en a pas) ; sinon, ou s'il ne la connaît plus, l'instantané complet. Le noyau lit la réponse
// sans ses fiches, qui restent ici : un registre entier ne fait pas l'aller-retour du noyau.
export async function lireSnapshotServeur(jeton, revision) {
  const depuis = revision === null || revision === undefined ? '' : `?depuis=${encodeURIComponent(revision)}`;
  const { statut, corps } = await echanger(`/api/wifi/snapshot${depuis}`, { jeton });
  const estObjet = corps !== null && typeof corps === 'object' && !Array.isArray(corps);
  const { tables, tombstones, ...entete } = estObjet ? corps : {};
  const lue = appel('wifi_reponse_instantane', { statut, corps: estObjet ? entete : corps });
  return lue.ok && !lue.inchange ? { ...lue, tables, tombstones } : lue;
}

export async function envoyerMutationServeur(jeton, requete, force) {
  const r = await echanger('/api/wifi/mutate', {
    methode: 'POST', jeton, corps: force ? { ...requete, force: true } : requete, delaiMs: DELAI_MUTATION_MS,
  });
  return appel('wifi_reponse_mutation', r);
}

export async function deconnecterCollaborateur(jeton) {
  await echanger('/api/wifi/logout', { methode: 'POST', jeton });
}

// Le PDF d'un document, rendu par l'appareil maître, en Base64.
export async function pdfServeur(jeton, options) {
  try {
    const reponse = await fetch('/api/wifi/pdf', {
      method: 'POST',
      cache: 'no-store',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${jeton}` },
      body: JSON.stringify({ options }),
    });
    if (!reponse.ok) {
      const corps = await reponse.json().catch(() => ({}));
      return { ok: false, message: corps.erreur ?? 'PDF refusé par l\'appareil maître.' };
    }
    const octets = new Uint8Array(await reponse.arrayBuffer());
    let binaire = '';
    for (let i = 0; i < octets.length; i += 0x8000) binaire += String.fromCharCode(...octets.subarray(i, i + 0x8000));
    return { ok: true, base64: btoa(binaire) };
  } catch {
    return { ok: false, message: 'Impossible de joindre l\'appareil maître sur le réseau Wi-Fi local.' };
  }
}
