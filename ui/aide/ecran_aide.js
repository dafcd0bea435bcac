// Centre d'aide : onglets, cartes et guide PDF ; le contenu vient du noyau (ecran_aide).
// Sur un appareil secondaire, pas de bouton vers les mises à jour.
import { useState } from 'preact/hooks';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { appel } from '../services/noyau.js';
import { DocumentOuvert } from '../documents/document_ouvert.js';
import { maintenant } from '../modules/donnees.js';

function Morceaux({ morceaux }) {
  return morceaux.map((m) => (m.gras ? html`<strong>${m.texte}</strong>` : m.texte));
}

function PriseEnMain({ cartes, actions }) {
  return cartes.map((c) => html`
    <article class="carte-aide">
      <h3>${c.titre}</h3>
      <p><${Morceaux} morceaux=${c.texte} /></p>
      ${c.bouton && actions.ouvrirMisesAJour && html`
        <button type="button" class="bouton secondaire" onClick=${actions.ouvrirMisesAJour}>
          <${Icone} nom="rafraichir" />${c.bouton}</button>`}
    </article>`);
}

function OngletModule({ module, actions }) {
  return html`
    <article class="carte-aide" data-test="aide-module">
      <h3>${module.titre}</h3>
      <p><${Morceaux} morceaux=${module.ligne} /></p>
      <ol>${module.etapes.map((e) => html`<li><${Morceaux} morceaux=${e} /></li>`)}</ol>
      <button type="button" class="bouton principal" onClick=${() => actions.ouvrirModule(module.id)}>
        <${Icone} nom=${module.icone} />${module.bouton}</button>
    </article>`;
}

function Guide({ structure, onFermer }) {
  const [orientation, setOrientation] = useState('portrait');
  const options = appel('document_guide', { orientation, structure, maintenant: maintenant() });
  return html`<${DocumentOuvert} options=${options} nomFichier=${() => appel('nom_fichier_pdf', { producteur: 'guide' })}
    onChangerOrientation=${setOrientation} onFermer=${onFermer} />`;
}

export function EcranAide({ etat, actions: coquille }) {
  const contenu = appel('ecran_aide', { secondaire: etat.secondaire });
  const [onglet, setOnglet] = useState('prise_en_main');
  const [guide, setGuide] = useState(false);
  const actions = {
    ouvrirModule: coquille.ouvrirModule,
    ouvrirMisesAJour: etat.secondaire ? null : () => coquille.allerEcran('mises_a_jour'),
  };
  const module = contenu.modules.find((m) => m.id === onglet);
  return html`
    <section class="ecran-aide">
      <h2 class="titre-ecran">${contenu.titre}</h2>
      <p class="ligne-assistance">${contenu.assistance}<strong>${contenu.numero}</strong></p>
      <div class="boutons-formation">
        <button type="button" class="bouton secondaire" onClick=${() => setGuide(true)}>
          <${Icone} nom="imprimer" />Guide PDF / Imprimer</button>
        <button type="button" class="bouton principal" onClick=${() => coquille.allerEcran('formation')}>
          <${Icone} nom="formation" />Ouvrir la Formation</button>
      </div>
      <div class="onglets-aide" role="tablist">
        ${contenu.onglets.map((o) => html`
          <button type="button" role="tab" aria-selected=${o.id === onglet}
            class=${`bouton-choix${o.id === onglet ? ' actif' : ''}`} onClick=${() => setOnglet(o.id)}>
            <${Icone} nom=${o.icone} />${o.libelle}</button>`)}
      </div>
      <div class="contenu-aide" role="tabpanel">
        ${module ? html`<${OngletModule} module=${module} actions=${actions} />`
          : html`<${PriseEnMain} cartes=${contenu.priseEnMain} actions=${actions} />`}
      </div>
      ${guide && html`<${Guide} structure=${etat.structure} onFermer=${() => setGuide(false)} />`}
    </section>`;
}
