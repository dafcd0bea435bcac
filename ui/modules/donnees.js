// Accès de l'écran de module aux données : fiches par les commandes de l'hôte
// (qui recontrôle le rôle), préférences de l'appareil (brouillons, alignement,
// orientation), instant courant passé au noyau.
import { invoquer } from '../services/hote.js';
import { appel } from '../services/noyau.js';
import { ecrirePreference, lirePreferences } from '../shell/preferences.js';

export const CLE_ALIGNEMENT = 'orvane-table-align-v1';
export const CLE_ORIENTATION = 'orvane-doc-orientation-v1';

export function cleBrouillon(moduleId, formation) {
  return `orvane-draft-${moduleId}-${formation ? 'form' : 'op'}`;
}

export const lireFiches = (table) => invoquer('lire_table', { table });
export const enregistrerFiche = (table, fiche, formation) => invoquer('enregistrer_fiche', { table, fiche, formation });
export const supprimerFiches = (table, ids) => invoquer('supprimer_fiches', { table, ids });

export { ecrirePreference, lirePreferences };

// L'instant local tel que le noyau l'attend : il n'a pas d'horloge.
export function maintenant() {
  const d = new Date();
  return { ms: d.getTime(), annee: d.getFullYear(), mois: d.getMonth() + 1, jour: d.getDate() };
}

export const dateDuJour = () => appel('date_du_jour', { maintenant: maintenant() });
