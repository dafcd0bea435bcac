// Fiche détaillée d'un enregistrement : titre, version, statut et paires
// libellé / valeur rangées par le noyau, puis ses entrées d'actions.
import { html } from '../composants/html.js';
import { BoutonsEntrees } from './entrees.js';
import { SelecteurOrientation } from './selecteur_orientation.js';

export function FicheDetaillee({ fiche, entrees, orientation, onOrienter }) {
  return html`
    <article class="fiche-detaillee" data-test="fiche">
      <header class="fiche-entete">
        <h2>${fiche.titre}</h2>
        <span class="fiche-version">${fiche.version}</span>
        ${fiche.statut && html`<span class=${`pastille pastille-${fiche.statut.couleur}`}>${fiche.statut.texte}</span>`}
      </header>
      <div class="fiche-paires">
        ${fiche.lignes.map((ligne) => html`
          <div class="fiche-ligne">
            ${ligne.map((p) => html`
              <div class=${`fiche-paire${p.pleineLargeur ? ' pleine' : ''}`} data-cle=${p.cle}>
                <span class="fiche-libelle">${p.libelle}</span>
                ${p.badge ? html`<span class=${`pastille pastille-${p.badge.couleur}`}>${p.texte}</span>`
                  : html`<span class="fiche-valeur">${p.texte}</span>`}
              </div>`)}
          </div>`)}
      </div>
      <div class="fiche-actions">
        <${BoutonsEntrees} entrees=${entrees} classe="bouton secondaire" />
        <${SelecteurOrientation} orientation=${orientation} genre="fiche" compact=${true} onChange=${onOrienter} />
      </div>
    </article>`;
}
