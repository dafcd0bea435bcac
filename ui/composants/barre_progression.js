// Barre de progression (8 px, coins arrondis, 2 % au moins) et sa ligne de texte.
import { html } from './html.js';

export function BarreProgression({ pourcentage, texte, test }) {
  return html`
    <div class="progression" data-test=${test}>
      <div class="barre-progression" role="progressbar" aria-valuemin="0" aria-valuemax="100" aria-valuenow=${pourcentage}>
        <div style=${{ width: `${Math.min(100, Math.max(2, pourcentage))}%` }}></div>
      </div>
      <span>${texte}</span>
    </div>`;
}
