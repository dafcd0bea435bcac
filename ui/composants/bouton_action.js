// Bouton décrit par le noyau : {id, libelle, icone, action, infobulle?, actif?, rappelMaj?}.
import { html } from './html.js';
import { Icone } from './icone.js';

export function PointRappel({ titre }) {
  return html`<span class="point-rappel" title=${titre} role="img" aria-label=${titre}></span>`;
}

export function BoutonAction({ bouton, onAction, classe = '', libelle = bouton.libelle, iconeSeule = false,
  rappelMaj = false, titreRappel = '' }) {
  return html`
    <button type="button" class=${`${classe}${bouton.actif ? ' actif' : ''}`} data-id=${bouton.id}
      aria-current=${bouton.actif ? 'page' : undefined}
      title=${bouton.infobulle ?? (iconeSeule ? bouton.libelle : undefined)}
      aria-label=${iconeSeule ? bouton.libelle : undefined}
      onClick=${() => onAction(bouton.action)}>
      <${Icone} nom=${bouton.icone} />
      ${!iconeSeule && html`<span class="libelle">${libelle}</span>`}
      ${bouton.rappelMaj && rappelMaj && html`<${PointRappel} titre=${titreRappel} />`}
    </button>`;
}
