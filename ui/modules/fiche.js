// Fiche détaillée d'un enregistrement : titre, version, statut et paires
// libellé / valeur rangées par le noyau, puis ses actions.
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { SelecteurOrientation } from './selecteur_orientation.js';

export function FicheDetaillee({ fiche, droits, orientation, actions }) {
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
        ${droits.peutSupprimer && html`<button type="button" class="bouton danger" onClick=${actions.supprimer}>
          <${Icone} nom="corbeille" />Supprimer</button>`}
        ${droits.peutEcrire && html`<button type="button" class="bouton secondaire" onClick=${actions.modifier}>
          <${Icone} nom="crayon" />Modifier</button>`}
        <${SelecteurOrientation} orientation=${orientation} genre="fiche" compact=${true}
          onChange=${(o) => actions.orienter('fiche', o)} />
      </div>
    </article>`;
}
