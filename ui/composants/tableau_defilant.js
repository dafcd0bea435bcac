// Tableau plus large que l'écran : sa zone défile et s'atteint au clavier, pour défiler aux
// flèches même quand aucune de ses cellules ne porte de bouton.
import { html } from './html.js';

export function TableauDefilant({ libelle, children }) {
  return html`<div class="tableau-defilant zone-defilante" tabindex="0" role="region" aria-label=${libelle}>
    ${children}</div>`;
}
