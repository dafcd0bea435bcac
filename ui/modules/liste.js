// Vue « liste » d'un module : en-tête, indicateurs, outils, barre de recherche,
// sélection, états vides et tableau (large ou téléphone).
import { useRef } from 'preact/hooks';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { BarreAlignement } from './barre_alignement.js';
import { BoutonsEntrees, entreesDocuments, entreesOutils, entreesSelection, entreesTelephone } from './entrees.js';
import { SelecteurOrientation } from './selecteur_orientation.js';
import { TableauCompact } from './tableau_compact.js';
import { TableauLarge } from './tableau_large.js';

function Indicateurs({ cartes }) {
  return html`
    <div class="indicateurs-module" data-test="indicateurs">
      ${cartes.map((c) => html`
        <div class="indicateur-module">
          <span class="indicateur-module-libelle">${c.libelle}</span>
          <strong class="indicateur-module-valeur">${c.texte}</strong>
        </div>`)}
    </div>`;
}

function Outils({ ouvert, droits, entrees, documents, orientation, alignement, actions }) {
  const fichier = useRef(null);
  const titreAlignement = alignement.nombre > 0 ? `Alignement (${alignement.nombre})` : 'Alignement';
  return html`
    <div class="outils">
      <button type="button" class="bouton secondaire" aria-expanded=${ouvert} onClick=${actions.basculerOutils}>
        ${ouvert ? 'Outils ▴' : 'Outils ▾'}</button>
      ${ouvert && html`
        <div class="tiroir-outils" data-test="outils">
          ${droits.peutEcrire && html`
            <button type="button" class="bouton discret" onClick=${() => actions.choisirCsv(fichier.current)}>
              <${Icone} nom="importer" />Importer CSV</button>
            <input type="file" accept=".csv,text/csv" class="invisible" tabindex="-1" aria-hidden="true" ref=${fichier} data-test="fichier-csv"
              onChange=${(ev) => actions.importerCsv(ev.currentTarget)} />`}
          <${BoutonsEntrees} entrees=${entrees} classe="bouton discret" />
          <${SelecteurOrientation} orientation=${orientation} genre="liste" compact=${true}
            onChange=${(o) => actions.orienter('liste', o)} />
          <button type="button" class=${`bouton discret${alignement.mode ? ' actif' : ''}`} aria-pressed=${alignement.mode}
            title="Ajuster l'alignement horizontal, vertical et les marges de chaque cellule du tableau"
            onClick=${actions.basculerAlignement}>${titreAlignement}</button>
          <${BoutonsEntrees} entrees=${documents} classe="bouton discret" />
        </div>`}
    </div>`;
}

function EtatVide({ vide, actions }) {
  return html`
    <div class="etat-vide" data-test="etat-vide">
      <p>${vide.texte}</p>
      ${vide.action && html`<button type="button" class="bouton principal"
        onClick=${vide.genre === 'aucun' ? actions.nouveau : actions.effacerFiltres}>${vide.action}</button>`}
    </div>`;
}

export function VueListe({ ecran, vue, etat, compact, orientation, alignement, cleTableau, actions }) {
  const { definition, droits } = ecran;
  const contexte = { ecran, vue, selection: etat.selection, droits, actions };
  const selection = etat.selection.size > 0 ? entreesSelection(contexte) : [];
  return html`
    <section class="vue-liste">
      <div class="entete-module">
        <div>
          <h1 class="titre-ecran">${definition.nom}</h1>
          <p class="sous-titre" data-test="entete-liste">${vue.entete}</p>
        </div>
        <div class="outils-entete">
          ${compact && html`<${BoutonsEntrees} entrees=${entreesTelephone(contexte)} classe="bouton secondaire" />`}
          <${Outils} ouvert=${etat.outils} droits=${droits} entrees=${entreesOutils(contexte)}
            documents=${entreesDocuments(contexte)} orientation=${orientation} alignement=${alignement} actions=${actions} />
        </div>
      </div>
      <${Indicateurs} cartes=${vue.indicateurs} />
      <div class="barre-liste">
        <label class="recherche">
          <${Icone} nom="recherche" />
          <input type="search" class="champ" placeholder="Rechercher…" aria-label="Rechercher" value=${etat.recherche}
            onInput=${(ev) => actions.rechercher(ev.currentTarget.value)} />
        </label>
        ${vue.filtres.length > 0 && html`
          <select class="champ filtre-statut" aria-label="Filtrer par statut" value=${etat.filtre}
            onChange=${(ev) => actions.filtrer(ev.currentTarget.value)}>
            ${vue.filtres.map((f) => html`<option value=${f.valeur}>${f.texte}</option>`)}
          </select>`}
        ${droits.peutEcrire && html`<button type="button" class="bouton principal bouton-ajout"
          aria-label="Nouvel enregistrement" title="Nouvel enregistrement" onClick=${actions.nouveau}>+</button>`}
      </div>
      ${selection.length > 0 && html`
        <div class="barre-selection" data-test="barre-selection">
          <${BoutonsEntrees} entrees=${selection} classe="bouton secondaire" />
        </div>`}
      ${alignement.mode && html`<${BarreAlignement} ...${alignement.barre} />`}
      ${vue.vide ? html`<${EtatVide} vide=${vue.vide} actions=${actions} />`
        : compact ? html`<${TableauCompact} key=${cleTableau} vue=${vue} selection=${etat.selection}
            toutSelectionne=${etat.toutSelectionne} defilementInitial=${etat.defilement}
            actions=${actions} />`
          : html`<${TableauLarge} key=${cleTableau} vue=${vue} selection=${etat.selection}
            toutSelectionne=${etat.toutSelectionne} peutEcrire=${droits.peutEcrire}
            alignement=${alignement} defilementInitial=${etat.defilement} actions=${actions} />`}
    </section>`;
}
