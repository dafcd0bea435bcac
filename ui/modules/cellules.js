// Contenu et style d'une cellule de liste tels que le noyau les décrit
// (texte, pastille de statut, alignement et marges).
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';

const marges = new Map();

export function margesDe(densite) {
  if (!marges.has(densite)) marges.set(densite, appel('marges_densite', { densite }).ecran);
  return marges.get(densite);
}

// Bouton d'action (32 px), marges verticales de la densité et bordure : la ligne
// garde exactement cette hauteur, que la fenêtre de défilement suppose.
const HAUTEURS = { compact: 46, normal: 54, confort: 62 };

// Hauteur fixe des lignes : celle des marges les plus larges de la première ligne.
export function hauteurLignes(vue) {
  const pads = (vue.lignes[0]?.cellules ?? []).map((c) => c.alignement.pad);
  return Math.max(HAUTEURS.compact, ...pads.map((p) => HAUTEURS[p] ?? HAUTEURS.normal));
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
