// Rubrique « Visuels A4 » : logo, signature et cachet importés, leur case
// d'impression et le retour à la signature manuscrite.
import { useRef } from 'preact/hooks';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { lireVisuel } from './lire_visuel.js';

const VISUELS = [
  { donnees: 'logoDataUrl', drapeau: 'afficherLogo', importer: 'Importer mon logo',
    cocher: 'Afficher mon logo sur les PDF', apercu: 'Aperçu logo', largeurMax: 80 },
  { donnees: 'signatureDataUrl', drapeau: 'apposerSignature', importer: 'Importer ma signature',
    cocher: 'Apposer ma signature', apercu: 'Aperçu signature', largeurMax: 80 },
  { donnees: 'cachetDataUrl', drapeau: 'apposerCachet', importer: 'Importer mon cachet',
    cocher: 'Apposer mon cachet', apercu: 'Aperçu cachet', largeurMax: 44 },
];

function LigneVisuel({ visuel, structure, actions }) {
  const selecteur = useRef(null);
  const choisi = async (ev) => {
    const fichier = ev.currentTarget.files?.[0];
    // Remis à zéro : le même fichier peut être choisi de nouveau.
    ev.currentTarget.value = '';
    if (!fichier) return;
    const image = await lireVisuel(fichier);
    if (!image) {
      actions.messageParametres('Impossible de charger ce fichier image.');
      return;
    }
    actions.enregistrerStructure({ ...actions.structure(), [visuel.donnees]: image, [visuel.drapeau]: true },
      'Visuel importé et activé pour vos documents A4.');
  };
  const image = structure[visuel.donnees];
  return html`
    <div class="ligne-visuel" data-visuel=${visuel.donnees}>
      <button type="button" class="bouton secondaire" onClick=${() => selecteur.current.click()}>
        <${Icone} nom="importer" />${visuel.importer}</button>
      <input ref=${selecteur} type="file" class="invisible" tabindex="-1" aria-hidden="true" accept="image/png,image/jpeg,image/webp" onChange=${choisi} />
      <label class="case-parametre">
        <input type="checkbox" checked=${structure[visuel.drapeau] === true}
          onChange=${(ev) => actions.enregistrerStructure({ ...actions.structure(), [visuel.drapeau]: ev.currentTarget.checked })} />
        ${visuel.cocher}
      </label>
      ${image && html`<img class="apercu-visuel" src=${image} alt=${visuel.apercu} title=${visuel.apercu}
        style=${{ maxWidth: `${visuel.largeurMax}px` }} />`}
    </div>`;
}

export function SectionVisuels({ etat, actions }) {
  const retourManuscrit = () => actions.enregistrerStructure(
    { ...actions.structure(), apposerSignature: false, apposerCachet: false },
    'Retour au manuscrit activé : vos documents laissent un espace libre pour signature manuelle.',
  );
  return html`
    <div class="carte-parametres">
      <h2 class="titre-section">Logo, signature et cachet client sur vos documents A4 (UNI-17)</h2>
      ${VISUELS.map((v) => html`<${LigneVisuel} key=${v.donnees} visuel=${v} structure=${etat.structure} actions=${actions} />`)}
      <div><button type="button" class="bouton discret" onClick=${retourManuscrit}>Retour au manuscrit</button></div>
    </div>`;
}
