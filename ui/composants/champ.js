// Champ de formulaire avec son libellé : le même gabarit dans tous les écrans.
import { html } from './html.js';

export function Champ({ id, libelle, children }) {
  return html`<div class="groupe-champ"><label for=${id}>${libelle}</label>${children}</div>`;
}
