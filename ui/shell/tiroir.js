// Tiroir de navigation (« Modules » ou « Plus ») : sections et entrées décrites par le noyau.
import { html } from '../composants/html.js';
import { BoutonAction } from '../composants/bouton_action.js';

export function Tiroir({ tiroir, ouvert, cote, onAction, rappelMaj, titreRappel }) {
  if (!ouvert) return null;
  return html`
    <div class="voile" onClick=${() => onAction({ type: 'fermer_tiroirs' })}></div>
    <aside class=${`tiroir tiroir-${cote}`} role="dialog" aria-modal="true" aria-label=${tiroir.titre}>
      <div class="tiroir-entete">
        <h2>${tiroir.titre}</h2>
        <div class="tiroir-boutons">
          ${tiroir.boutons.map((b) => html`<${BoutonAction} bouton=${b} onAction=${onAction} classe="bouton discret" />`)}
        </div>
      </div>
      <div class="tiroir-corps">
        ${tiroir.sections.map((s) => html`
          <section class="tiroir-section">
            <h3>${s.titre}</h3>
            ${s.entrees.map((b) => html`<${BoutonAction} bouton=${b} onAction=${onAction} classe="entree-tiroir"
              rappelMaj=${rappelMaj} titreRappel=${titreRappel} />`)}
          </section>`)}
      </div>
    </aside>`;
}
