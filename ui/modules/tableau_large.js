// Liste sur écran large : sélection, six colonnes triables, pastilles, actions,
// alignement des cellules ; seules les lignes visibles sont dessinées.
import { html } from '../composants/html.js';
import { ContenuCellule, LIGNE_NOM, hauteurLignes, margesDe, styleCellule } from './cellules.js';
import { useDefilement } from './fenetre.js';
import { useCoupures, useLargeursMesurees } from './mesures_liste.js';

// L'étiquette d'un exemple se pose au-dessus de la première valeur, qu'elle ne cache pas.
function Valeur({ cellule, exemple }) {
  if (!exemple) return html`<${ContenuCellule} cellule=${cellule} />`;
  return html`<span class="avec-exemple"><span class="etiquette-exemple">EXEMPLE</span>
    <${ContenuCellule} cellule=${cellule} /></span>`;
}

export function TableauLarge({ vue, selection, toutSelectionne, peutEcrire, alignement, defilementInitial, actions }) {
  const hauteur = hauteurLignes(vue);
  const conteneur = useDefilement({
    hauteurLigne: hauteur, defilementInitial, onFenetre: actions.fenetre, onDefilement: actions.defilement,
  });
  const largeurs = useLargeursMesurees(conteneur, vue.colonnes);
  useCoupures(conteneur);
  const toutes = toutSelectionne && vue.nombre > 0 && selection.size === vue.nombre;
  const debut = vue.lignes[0]?.rang ?? 0;
  const avant = debut * hauteur;
  const apres = Math.max(0, (vue.nombre - debut - vue.lignes.length) * hauteur);
  const selectionnee = (ligne, cle) => alignement.mode && alignement.cible?.ligne === ligne && alignement.cible?.cle === cle;
  const infobulle = alignement.mode ? 'Cliquer pour aligner cette colonne' : 'Cliquer pour trier (double-clic pour aligner)';

  return html`
    <div class="defilement-liste" ref=${conteneur} data-test="liste-large">
      <table class="tableau-liste" style=${{ '--marge-cellule': vue.marges ?? margesDe('normal'), '--ligne-nom': `${LIGNE_NOM}px` }}>
        <thead>
          <tr>
            <th class="col-selection">
              <input type="checkbox" aria-label="Tout sélectionner" title="Tout sélectionner" checked=${toutes}
                onChange=${() => actions.toutSelectionner(!toutes)} />
            </th>
            ${vue.colonnes.map((c) => html`
              <th style=${{ ...styleCellule(c.alignement), width: largeurs[c.cle] && `${largeurs[c.cle]}px` }} title=${infobulle}
                data-cle=${c.cle} data-type=${c.type} data-role=${c.role} class=${`${selectionnee('__header__', c.cle) ? 'cible-alignement' : ''}`}
                onClick=${() => (alignement.mode ? actions.ciblerAlignement({ ligne: '__header__', cle: c.cle, rang: 0, portee: 'colonne' }) : actions.trier(c.cle))}
                onDblClick=${() => actions.ciblerAlignement({ ligne: '__header__', cle: c.cle, rang: 0, portee: 'colonne' }, true)}>
                <button type="button" class="entete-tri" tabindex=${alignement.mode ? -1 : 0}>${c.titre}</button>
                ${c.plusLong !== undefined && html`<span class=${c.type === 'statut' ? 'mesure-largeur mesure-pastille' : 'mesure-largeur'}
                  aria-hidden="true">${c.plusLong}</span>`}
              </th>`)}
            <th class="col-actions">Actions</th>
          </tr>
        </thead>
        <tbody>
          ${avant > 0 && html`<tr class="cale" style=${{ height: `${avant}px` }}><td colspan=${vue.colonnes.length + 2}></td></tr>`}
          ${vue.lignes.map((l) => html`
            <tr key=${l.id} class="ligne" style=${{ height: `${hauteur}px` }} data-id=${l.id}>
              <td class="col-selection">
                <input type="checkbox" aria-label=${`Sélectionner ${l.libelle}`} checked=${selection.has(l.id)}
                  onChange=${() => actions.basculerSelection(l.id)} />
              </td>
              ${l.cellules.map((c, k) => html`
                <td style=${styleCellule(c.alignement)} class=${selectionnee(l.id, vue.colonnes[k].cle) ? 'cible-alignement' : ''}
                  data-cle=${vue.colonnes[k].cle} data-role=${vue.colonnes[k].role}
                  onClick=${() => alignement.mode && actions.ciblerAlignement({ ligne: l.id, cle: vue.colonnes[k].cle, rang: l.rang + 1, portee: 'cellule' })}
                  onDblClick=${() => actions.ciblerAlignement({ ligne: l.id, cle: vue.colonnes[k].cle, rang: l.rang + 1, portee: 'cellule' }, true)}>
                  <${Valeur} cellule=${c} exemple=${k === 0 && l.exemple} />
                </td>`)}
              <td class="col-actions">
                <button type="button" class="bouton discret petit" onClick=${() => actions.ouvrir(l)}>Ouvrir</button>
                ${peutEcrire && html`<button type="button" class="bouton discret petit"
                  onClick=${() => actions.modifier(l)}>Modifier</button>`}
              </td>
            </tr>`)}
          ${apres > 0 && html`<tr class="cale" style=${{ height: `${apres}px` }}><td colspan=${vue.colonnes.length + 2}></td></tr>`}
        </tbody>
      </table>
    </div>`;
}
