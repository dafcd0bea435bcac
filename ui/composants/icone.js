// Icône du jeu embarqué (./icones/<nom>.svg), peinte dans la couleur du texte par
// un masque CSS : elle suit le thème clair ou sombre sans copie par couleur.
import { html } from './html.js';

export function Icone({ nom, classe = '' }) {
  const adresse = `url(./icones/${nom}.svg)`;
  return html`<span class=${`icone ${classe}`} aria-hidden="true"
    style=${{ maskImage: adresse, WebkitMaskImage: adresse }}></span>`;
}
