// Liste préparée par le noyau et gardée par l'écran sous son numéro : les fiches
// n'y entrent qu'au chargement, chaque frappe ou défilement n'en demande que la vue.
import { appel, appelBrut } from '../services/noyau.js';
import { enTable } from './table_fiches.js';

export function preparerListe(moduleId, formation, fiches) {
  return appel('preparer_liste', { moduleId, formation, fiches: enTable(fiches) }).liste;
}

export function vueDeListe(liste, demande) {
  return appel('vue_liste', { ...demande, liste });
}

export function libererListe(liste) {
  if (liste !== null) appelBrut('liberer_liste', { liste });
}
