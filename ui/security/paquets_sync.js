// Boutons d'échange des paquets de synchronisation (écran d'équipe de l'appareil principal).
import { useRef } from 'preact/hooks';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';

export function PaquetsSync({ actions }) {
  const fichier = useRef(null);
  async function choisi(ev) {
    const f = ev.target.files[0];
    // Remis à zéro pour que le même fichier puisse être choisi de nouveau.
    ev.target.value = '';
    if (f) actions.importerPaquetSync(await f.text());
  }
  return html`
    <div class="actions-ecran">
      <button type="button" class="bouton" data-test="exporter-paquet" onClick=${actions.exporterPaquetSync}>
        <${Icone} nom="exporter" />Exporter paquet sync (.json)</button>
      <button type="button" class="bouton" data-test="importer-paquet" onClick=${() => fichier.current.click()}>
        <${Icone} nom="importer" />Importer paquet sync (.json)</button>
      <input type="file" accept="application/json" class="invisible" tabindex="-1" aria-hidden="true" ref=${fichier} data-test="fichier-paquet"
        onChange=${choisi} />
    </div>`;
}
