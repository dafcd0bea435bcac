// Accès de l'écran de module aux données : fiches par les commandes de l'hôte
// (qui recontrôle le rôle), préférences de l'appareil, instant courant passé au noyau.
import { EchecAppel } from '../services/echec.js';
import { hoteDisponible, invoquer } from '../services/hote.js';
import { nouvelUuid } from '../wifi/derivation.js';
import { envoyerChangement, ficheWifi, fichesWifi } from '../wifi/session.js';
import { appel } from '../services/noyau.js';
import { ecrirePreference, lirePreferences } from '../shell/preferences.js';
import {
  enregistrerFicheEntrainement, lireTableEntrainement, supprimerFichesEntrainement,
} from '../formation/magasin_entrainement.js';

// Appareil secondaire : fiches de l'instantané, changements envoyés à l'appareil maître ;
// en mode formation, le magasin d'entraînement du navigateur, qui ne part jamais.
const secondaire = () => !hoteDisponible();

export async function lireFiches(table, formation = false) {
  if (!secondaire()) return invoquer('lire_table', { table });
  return formation ? lireTableEntrainement(table) : fichesWifi(table);
}

// Appareil secondaire : les fiches de ces ids telles que montrées (null pour une fiche partie).
export async function lireFichesParId(table, ids, formation = false) {
  if (!formation) return ids.map((id) => ficheWifi(table, id));
  const parId = new Map((await lireTableEntrainement(table)).map((f) => [f.id, f]));
  return ids.map((id) => parId.get(id) ?? null);
}

// Rend {fiche, message?} : `message` dit ce qui est arrivé au changement quand il n'est pas
// encore chez l'appareil maître (hors ligne, ou retenu derrière un conflit de la fiche).
export async function enregistrerFiche(table, fiche, formation, versionBase = null) {
  if (!secondaire()) return { fiche: await invoquer('enregistrer_fiche', { table, fiche, formation }) };
  if (formation) return { fiche: await enregistrerFicheEntrainement(table, fiche) };
  const record = fiche.id ? fiche : { ...fiche, id: nouvelUuid() };
  const issue = await envoyerChangement({
    type: 'upsert', table, record, ...(versionBase !== null && fiche.id ? { base_version: versionBase } : {}),
  });
  if (!issue.ok) throw new EchecAppel({ erreur: issue.message, genre: issue.genre });
  return { fiche: issue.record, message: issue.message };
}

export async function supprimerFiches(table, ids, formation = false) {
  if (!secondaire()) return invoquer('supprimer_fiches', { table, ids });
  if (formation) {
    await supprimerFichesEntrainement(table, ids);
    return ids.length;
  }
  for (const id of ids) {
    const issue = await envoyerChangement({ type: 'delete', table, id });
    if (!issue.ok) throw new EchecAppel({ erreur: issue.message, genre: issue.genre });
  }
  return ids.length;
}

export { ecrirePreference, lirePreferences };

let reecritures = Promise.resolve();

// Lecture-modification-écriture d'une préférence sur la carte relue (une autre fenêtre
// a pu la changer), une à la fois ; rend la carte écrite.
export function reecrirePreference(cle, calculer) {
  const suite = reecritures.then(async () => {
    const fraiches = await lirePreferences();
    const valeur = calculer(fraiches[cle] ?? null);
    await ecrirePreference(cle, valeur);
    return { ...fraiches, [cle]: valeur };
  });
  reecritures = suite.catch(() => {});
  return suite;
}

// L'instant local tel que le noyau l'attend : il n'a pas d'horloge.
export function maintenant() {
  const d = new Date();
  return { ms: d.getTime(), annee: d.getFullYear(), mois: d.getMonth() + 1, jour: d.getDate() };
}

export const dateDuJour = () => appel('date_du_jour', { maintenant: maintenant() });
