// Boutons de la sauvegarde chiffrée (rubrique « Affichage » des paramètres) : export, ou
// restauration du fichier choisi, que le dialogue envoie à l'hôte par morceaux. Un fichier
// vide est signalé dans la carte de message des paramètres.
import { useRef } from 'preact/hooks';
import { html } from '../composants/html.js';
import { Icone } from '../composants/icone.js';
import { appel } from '../services/noyau.js';

export function BoutonsSauvegarde({ actions }) {
  const fichier = useRef(null);
  function choisi(ev) {
    const f = ev.target.files[0];
    ev.target.value = '';
    if (!f) return;
    if (f.size === 0) {
      actions.messageParametres(appel('textes_sauvegarde', { mode: 'restauration' }).fichierVide);
      return;
    }
    actions.ouvrirSauvegarde('restauration', f);
  }
  return html`
    <button type="button" class="bouton principal" data-test="exporter-sauvegarde"
      onClick=${() => actions.ouvrirSauvegarde('export')}><${Icone} nom="cadenas" />Exporter sauvegarde AES-256-GCM</button>
    <button type="button" class="bouton" data-test="restaurer-sauvegarde" onClick=${() => fichier.current.click()}>
      <${Icone} nom="importer" />Restaurer sauvegarde</button>
    <input type="file" accept="application/json,.json" class="invisible" tabindex="-1" aria-hidden="true" ref=${fichier} data-test="fichier-sauvegarde"
      onChange=${choisi} />`;
}
