// Choix de l'orientation A4 d'un genre de document (Portrait / Paysage).
import { html } from '../composants/html.js';
import { appel } from '../services/noyau.js';

export function SelecteurOrientation({ orientation, genre, onChange, compact = false }) {
  const recommandee = compact ? null : appel('libelle_orientation', { orientation, genre }).recommandee;
  const bouton = (valeur, texte) => html`
    <button type="button" role="radio" aria-checked=${orientation === valeur}
      class=${`bouton-choix${orientation === valeur ? ' actif' : ''}`} onClick=${() => onChange(valeur)}>${texte}</button>`;
  return html`
    <div class=${`selecteur-orientation${compact ? ' compact' : ''}`} role="radiogroup"
      aria-label="Orientation du document A4 (impression et PDF)">
      <span class="selecteur-libelle">Orientation :</span>
      ${bouton('portrait', 'Portrait')}${bouton('landscape', 'Paysage')}
      ${recommandee && html`<span class="selecteur-recommande">
        (Recommandé : ${recommandee === 'landscape' ? 'Paysage' : 'Portrait'})</span>`}
    </div>`;
}
