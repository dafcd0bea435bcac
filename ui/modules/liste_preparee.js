// Liste préparée par le noyau de la page et gardée sous son numéro : les fiches n'y
// entrent qu'au chargement, puis seulement celles qui changent ; chaque frappe ou
// défilement n'en demande que la vue.
import { appel, appelBrut } from '../services/noyau.js';
import { enTable } from './table_fiches.js';

// Les fiches entrent par lots : le noyau n'a jamais tout le registre en texte à lire d'un coup,
// et sa mémoire, qui ne rétrécit pas, reste celle de la liste.
const FICHES_PAR_LOT = 2000;

const premierLot = (fiches) => enTable(fiches.slice(0, FICHES_PAR_LOT));

// Les lots après le premier, parti avec la préparation ou avec les retraits.
function poserLesLotsSuivants(liste, fiches) {
  for (let debut = FICHES_PAR_LOT; debut < fiches.length; debut += FICHES_PAR_LOT) {
    appel('poser_dans_liste', { liste, fiches: enTable(fiches.slice(debut, debut + FICHES_PAR_LOT)) });
  }
}

export function poserDansListe(liste, fiches, retirees = []) {
  appel('poser_dans_liste', { liste, fiches: premierLot(fiches), retirer: retirees });
  poserLesLotsSuivants(liste, fiches);
}

export function preparerListe(moduleId, formation, fiches) {
  const { liste } = appel('preparer_liste', { moduleId, formation, fiches: premierLot(fiches) });
  poserLesLotsSuivants(liste, fiches);
  return liste;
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
