// Liste sur téléphone : trois colonnes, statut court, action « ⋮ » et ligne de totaux.
import { html } from '../composants/html.js';
import { ContenuCellule } from './cellules.js';
import { useDefilement } from './fenetre.js';
import { useCoupures } from './mesures_liste.js';

const HAUTEUR = 52;

export function TableauCompact({ vue, selection, toutSelectionne, defilementInitial, actions }) {
  const conteneur = useDefilement({
    hauteurLigne: HAUTEUR, defilementInitial, onFenetre: actions.fenetre, onDefilement: actions.defilement,
  });
  useCoupures(conteneur);
  const toutes = toutSelectionne && vue.nombre > 0 && selection.size === vue.nombre;
  const debut = vue.lignes[0]?.rang ?? 0;
  const avant = debut * HAUTEUR;
  const apres = Math.max(0, (vue.nombre - debut - vue.lignes.length) * HAUTEUR);
  const colonnes = vue.colonnes.length + 2;
  return html`
    <div class="defilement-liste compact" ref=${conteneur} data-test="liste-compacte">
      <table class="tableau-liste tableau-compact">
        <thead>
          <tr>
            <th class="col-selection">
              <input type="checkbox" aria-label="Tout sélectionner" checked=${toutes}
                onChange=${() => actions.toutSelectionner(!toutes)} />
            </th>
            ${vue.colonnes.map((c) => html`<th style=${{ textAlign: c.alignement.h }}
              onClick=${() => actions.trier(c.cle)}>${c.titre}</th>`)}
            <th class="col-menu"><span class="invisible">Actions</span></th>
          </tr>
        </thead>
        <tbody>
          ${avant > 0 && html`<tr class="cale" style=${{ height: `${avant}px` }}><td colspan=${colonnes}></td></tr>`}
          ${vue.lignes.map((l) => html`
            <tr key=${l.id} class="ligne" style=${{ height: `${HAUTEUR}px` }} data-id=${l.id}
              onClick=${() => actions.ouvrir(l)}>
              <td class="col-selection" onClick=${(ev) => ev.stopPropagation()}>
                <input type="checkbox" aria-label=${`Sélectionner ${l.libelle}`} checked=${selection.has(l.id)}
                  onChange=${() => actions.basculerSelection(l.id)} />
              </td>
              ${l.cellules.map((c, k) => html`<td style=${{ textAlign: c.alignement.h }} data-role=${vue.colonnes[k].role}>
                ${k === 0 && l.exemple && html`<span class="etiquette-exemple" title="Exemple pré-rempli">EX</span> `}
                <${ContenuCellule} cellule=${c} court=${true} /></td>`)}
              <td class="col-menu">
                <button type="button" class="bouton-icone" aria-label=${`Actions pour ${l.libelle}`}
                  onClick=${(ev) => { ev.stopPropagation(); actions.menuLigne(l); }}>⋮</button>
              </td>
            </tr>`)}
          ${apres > 0 && html`<tr class="cale" style=${{ height: `${apres}px` }}><td colspan=${colonnes}></td></tr>`}
        </tbody>
        ${vue.totaux && html`
          <tfoot data-test="totaux"><tr>
            <td class="col-selection"></td>
            ${vue.totaux.cellules.map((t, k) => html`<td style=${{ textAlign: vue.colonnes[k].alignement.h }}>${t}</td>`)}
            <td class="col-menu"></td>
          </tr></tfoot>`}
      </table>
    </div>`;
}
