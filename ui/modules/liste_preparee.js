// Liste préparée par le noyau de la page et gardée sous son numéro : les fiches n'y
// entrent qu'au chargement, puis seulement celles qui changent ; chaque frappe ou
// défilement n'en demande que la vue.
import { appel, appelBrut } from '../services/noyau.js';
import { enTable } from './table_fiches.js';

export function preparerListe(moduleId, formation, fiches) {
  return appel('preparer_liste', { moduleId, formation, fiches: enTable(fiches) }).liste;
}

export function poserDansListe(liste, fiches, retirees) {
  appel('poser_dans_liste', { liste, fiches, retirer: retirees });
}

export function vueDeListe(liste, demande) {
  return appel('vue_liste', { ...demande, liste });
}

export function idsDeListe(liste, controles) {
  return appel('ids_liste', { ...controles, liste });
}

export function libererListe(liste) {
  if (liste !== null) appelBrut('liberer_liste', { liste });
}
