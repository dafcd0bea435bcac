// Accès de l'écran de module aux données : fiches par les commandes de l'hôte
// (qui recontrôle le rôle), préférences de l'appareil, instant courant passé au noyau.
import { invoquer } from '../services/hote.js';
import { appel } from '../services/noyau.js';
import { ecrirePreference, lirePreferences } from '../shell/preferences.js';

export const lireFiches = (table) => invoquer('lire_table', { table });
export const enregistrerFiche = (table, fiche, formation) => invoquer('enregistrer_fiche', { table, fiche, formation });
export const supprimerFiches = (table, ids) => invoquer('supprimer_fiches', { table, ids });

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
