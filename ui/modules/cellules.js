// Contenu et style d'une cellule de liste tels que le noyau les décrit
// (texte, pastille de statut, alignement et marges).
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';

const marges = new Map();

export function margesDe(densite) {
  if (!marges.has(densite)) marges.set(densite, appel('marges_densite', { densite }).ecran);
  return marges.get(densite);
}

// Hauteur d'une ligne de texte d'un nom ; la feuille de style la reçoit de la table.
export const LIGNE_NOM = 19;

// Un nom sur deux lignes (plus haut que le bouton d'action de 32 px, et que l'étiquette
// d'exemple posée sur un code), plus les marges verticales de la densité et la bordure :
// la ligne garde exactement cette hauteur, que la fenêtre de défilement suppose.
const CONTENU = 2 * LIGNE_NOM;
const MARGES_VERTICALES = { compact: 14, normal: 22, confort: 30 };

// Hauteur fixe des lignes : celle des marges les plus larges de la première ligne.
export function hauteurLignes(vue) {
  const pads = (vue.lignes[0]?.cellules ?? []).map((c) => c.alignement.pad);
  const marges = pads.map((p) => MARGES_VERTICALES[p] ?? MARGES_VERTICALES.normal);
  return CONTENU + Math.max(MARGES_VERTICALES.compact, ...marges);
}

export function styleCellule(alignement) {
  const style = { textAlign: alignement.h };
  if (alignement.v) style.verticalAlign = alignement.v;
  if (alignement.pad) style.padding = margesDe(alignement.pad);
  return style;
}

export function ContenuCellule({ cellule, court = false }) {
  if (!cellule.badge) return html`<span class="texte-cellule" title=${cellule.texte}>${cellule.texte}</span>`;
  return html`<span class=${`pastille pastille-${cellule.badge.couleur}`}
    title=${court ? cellule.badge.complet : undefined}>${cellule.texte}</span>`;
}
